// The floor of start-up for a Qt Widgets program: the application object and one window of the
// main window's size, shown, then the event loop. Built twice: bare, and with one line of text,
// which makes Qt load its font database as any window with text must. Whatever ldfo takes beyond
// these is its own.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(438, 398);  // the main window's client area
#ifdef LDFO_FLOOR_WITH_TEXT
  QLabel text(QStringLiteral("Ld & Fo"), &window);
  text.move(4, 3);
#endif
  window.show();
  return app.exec();
}
