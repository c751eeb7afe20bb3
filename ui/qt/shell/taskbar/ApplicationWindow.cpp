#include "ui/qt/shell/taskbar/ApplicationWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include "ui/qt/shell/taskbar/X11WindowState.h"

namespace ldfo {

bool ApplicationWindow::WantedHere() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP").toUpper();
  for (const QByteArray& desktop : desktops.split(':'))
    if (desktop == "GNOME" || desktop == "UNITY") return false;
  // Taskbars need a window manager of the current conventions (EWMH), which names itself; one
  // without them (twm) would frame the entry's window, and with none there is no taskbar.
  // xfwm4 offers no Minimize button on a window that skips the taskbar: the main window would
  // lose it. There the main window keeps its own entry, under its title.
  const QString manager = WindowManagerName();
  return !manager.isEmpty() && manager != QLatin1String("Xfwm4");
}

bool ApplicationWindow::IsOne(const QObject* object) {
  return object != nullptr && object->inherits("QWidget") &&
         object->objectName() == QLatin1String("ApplicationWindow");
}

ApplicationWindow::ApplicationWindow(const QString& title, const QIcon& icon)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("ApplicationWindow"));
  setWindowTitle(title);
  setWindowIcon(icon);
  // Named for tools and tests that look for it among the program's windows.
  setWindowRole(QStringLiteral("application"));
  // Shaped to nothing: the window is mapped, so the window manager lists it, but there is
  // nothing of it to see or to click. (The shape is a pixel outside the window: an empty one
  // would mean no shape at all.) Once there is a main window it lies where that one lies, so
  // that a pager, or a task switcher that outlines the window it is about to activate, shows
  // the main window's place.
  setGeometry(0, 0, 1, 1);
  create();
  setMask(QRegion(-2, -2, 1, 1));
  qApp->installEventFilter(this);
  show();
}

bool ApplicationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != main_) {
    if (event->type() != QEvent::Show) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget == this || !widget->isWindow() || !widget->windowHandle())
      return false;
    if (main_ == nullptr && widget->windowType() == Qt::Window)
      TakeMainWindow(*widget);
    else if (widget->windowType() == Qt::Dialog)
      // An error box belongs to the program's one entry, as a message box does to its owner's.
      AddWindowManagerStates(*widget->windowHandle(), {"_NET_WM_STATE_SKIP_TASKBAR"});
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
      // Once Qt has shown it, which clears the property.
      QTimer::singleShot(0, this, [this] { MarkTransient(); });
      break;
    case QEvent::Move:
    case QEvent::Resize:
      FollowMainWindow();
      break;
    case QEvent::WindowStateChange:
      // The main window minimized by its title bar (or restored by the window manager): the
      // entry follows, once the state has settled.
      QTimer::singleShot(0, this, [this] {
        if (!main_) return;
        const bool mainMinimized = main_->isMinimized();
        if (mainMinimized && !isMinimized())
          showMinimized();
        else if (!mainMinimized && isMinimized())
          showNormal();
      });
      break;
    default:
      break;
  }
  return false;
}

void ApplicationWindow::TakeMainWindow(QWidget& window) {
  main_ = &window;
  // Before the main window is mapped: its taskbar entry is this window's. Its transient mark
  // once Qt has mapped it.
  AddWindowManagerStates(*window.windowHandle(),
                         {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
  QTimer::singleShot(0, this, [this] { MarkTransient(); });
  FollowMainWindow();
}

void ApplicationWindow::MarkTransient() {
  if (main_ && main_->windowHandle()) SetTransientFor(*main_->windowHandle(), *windowHandle());
}

void ApplicationWindow::FollowMainWindow() {
  if (!main_ || main_->isMinimized()) return;
  // The client area: its place is known before the window manager has framed the window.
  const QRect area = main_->geometry();
  if (geometry() != area) setGeometry(area);
}

void ApplicationWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (main_ == nullptr) return;
  if (event->type() == QEvent::WindowStateChange) {
    const bool minimized = isMinimized();
    if (minimized && !main_->isMinimized()) {
      main_->showMinimized();
    } else if (!minimized && main_->isMinimized()) {
      main_->showNormal();
      PassActivation();
    }
  } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    PassActivation();
  }
}

void ApplicationWindow::PassActivation() {
  QWidget* target = QApplication::activeModalWidget();
  if (target == nullptr) target = main_;
  if (target == nullptr || !target->isVisible()) return;
  if (target->isMinimized()) target->showNormal();
  target->raise();
  target->activateWindow();
}

void ApplicationWindow::closeEvent(QCloseEvent* event) {
  // The entry stays as long as the program runs; closing it closes the main window, by the
  // same path as the main window's own Close button.
  event->ignore();
  if (main_) main_->close();
}

}  // namespace ldfo
