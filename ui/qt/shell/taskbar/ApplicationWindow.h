#pragma once
// The application window: the window that carries the program's taskbar entry, "Ld & Fo" with
// the crystal icon, while the main window's title bar shows the window's own caption.
//
// X11 taskbars (tint2, Xfce's window buttons, LXQt's task bar) and window managers' task
// switchers list each window that does not ask to be skipped, under its title. So the program
// shows two: this one, titled "Ld & Fo", mapped but drawing nothing (no frame, an empty shape,
// where the main window lies), which the desktop lists; and the main window, which asks the taskbar
// and the pager to skip it and is this window's transient, so that taskbars that follow transients
// show the entry active while the main window is. What is done to the entry is done to the
// main window: activating it activates the main window (or the error box over it), minimizing
// one minimizes the other, restoring one restores the other where it was, and Close on the
// entry closes the main window, which ends the program.

#include <QPointer>
#include <QWidget>

class QIcon;

namespace ldfo {

class ApplicationWindow : public QWidget {
 public:
  // Whether this desktop lists the program by such a window: X11 with a window manager of the
  // current conventions, but not GNOME Shell, which lists applications by their desktop entry
  // and would show the window in its overview, nor xfwm4, which takes the Minimize button from a
  // window that skips the taskbar.
  static bool WantedHere();

  // Shows the window at once; the first ordinary top-level window shown after it becomes the
  // main window it stands for.
  ApplicationWindow(const QString& title, const QIcon& icon);

  QWidget* MainWindow() const { return main_; }
  // Whether object is such a window.
  static bool IsOne(const QObject* object);

 protected:
  // The main window's first show (before it is mapped) and its changes of state.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Activated or minimized or restored through the taskbar entry or the task switcher.
  void changeEvent(QEvent* event) override;
  // Close on the taskbar entry.
  void closeEvent(QCloseEvent* event) override;

 private:
  void TakeMainWindow(QWidget& window);
  // The main window's WM_TRANSIENT_FOR, again after each show of it.
  void MarkTransient();
  // Takes the place and size of the main window's client area.
  void FollowMainWindow();
  // Gives the activation to the main window, or to the error box open over it.
  void PassActivation();

  QPointer<QWidget> main_;
};

}  // namespace ldfo
