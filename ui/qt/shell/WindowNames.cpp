#include "ui/qt/shell/WindowNames.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "ui/qt/shell/X11TextProperty.h"

namespace ldfo {

WindowNames::WindowNames(const QString& applicationTitle, QObject* parent)
    : QObject(parent), applicationTitle_(applicationTitle) {}

bool WindowNames::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends the show event before it maps the window, and the title change after it has
  // written its own WM_NAME.
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::WindowTitleChange) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !widget->isWindow() || widget->windowHandle() == nullptr) return false;
  // Menus and tooltips are no windows a desktop lists.
  const Qt::WindowType kind = widget->windowType();
  if (kind != Qt::Window && kind != Qt::Dialog) return false;
  if (type == QEvent::Show && widget->windowIconText() != applicationTitle_)
    widget->setWindowIconText(applicationTitle_);
  WriteLegacyWindowNames(*widget->windowHandle(), widget->windowTitle(), applicationTitle_);
  return false;
}

}  // namespace ldfo
