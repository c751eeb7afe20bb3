#include "ui/qt/shell/MainWindowQuit.h"

#include <QEvent>
#include <QTimer>

#include "ui/qt/shell/EventLoop.h"

namespace ldfo {

MainWindowQuit::MainWindowQuit(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
  mainWindow->installEventFilter(this);
}

bool MainWindowQuit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mainWindow_ && event->type() == QEvent::Close) {
    // The filter sees the close request before the window does. Once the request has been
    // handled, a window that is no longer visible has closed; the quit request then takes its
    // place behind the events already queued.
    QTimer::singleShot(0, this, [this] {
      if (mainWindow_ && !mainWindow_->isVisible()) RequestQuit();
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ldfo
