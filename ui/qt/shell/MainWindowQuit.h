#pragma once
// Ends the event loop when the main window has been closed.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ldfo {

// Closing the main window (its Exit button, the close button, Alt+F4, the window menu's Close,
// Close from the taskbar) ends the program with exit code 0, whatever other window is open.
// Minimizing hides the window too, but it is no close and ends nothing.
class MainWindowQuit : public QObject {
  Q_OBJECT

 public:
  explicit MainWindowQuit(QWidget* mainWindow);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> mainWindow_;
};

}  // namespace ldfo
