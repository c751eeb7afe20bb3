#pragma once
// The application's name on every window it shows: what taskbars, pagers and task switchers
// list the program as, while each title bar keeps the window's own title.

#include <QObject>
#include <QString>

namespace ldfo {

// Watches the application's events (install it with QCoreApplication::installEventFilter).
// Before a top-level widget is mapped it gets the application title as its icon name
// (_NET_WM_ICON_NAME, which Qt writes from the widget's icon text); and on X11 the legacy
// WM_NAME and WM_ICON_NAME are written in the ICCCM encodings (X11TextProperty.h), again
// whenever the title changes, since Qt's own WM_NAME depends on the C library's locale.
class WindowNames : public QObject {
 public:
  WindowNames(const QString& applicationTitle, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString applicationTitle_;
};

}  // namespace ldfo
