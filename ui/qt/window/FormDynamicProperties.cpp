/*
 * Carries out the settings that a form and its controls hold as dynamic properties. Each helper
 * looks up its properties by name on one widget and leaves the widget as it is where they are
 * absent. The full pass treats the form, then its controls, then the automatic sizes, and gives
 * out the focus at the end; the form's font can also be applied earlier, by itself. Enum values
 * are written as names and looked up through Qt's meta-objects; an unknown name stops a build with
 * assertions and is otherwise skipped.
 */
#include "ui/qt/window/FormDynamicProperties.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QLabel>
#include <QMetaEnum>
#include <QPalette>
#include <QVariant>

#include "ui/qt/window/PictureResource.h"

namespace ldfo {

namespace {

void ApplyFont(QWidget* widget) {
  const QVariant size = widget->property("fontPixelSize");
  if (!size.isValid()) return;
  // Starting from the widget's current font keeps its family and weight; only the size changes.
  QFont font = widget->font();
  font.setPixelSize(size.toInt());
  widget->setFont(font);
}

// The role a colour-role property names; NoRole where there is none.
QPalette::ColorRole RoleNamed(const QWidget* widget, const char* property) {
  const QVariant name = widget->property(property);
  if (!name.isValid()) return QPalette::NoRole;
  bool known = false;
  // The text must be the bare enumerator: "Window" gives QPalette::Window. The flag tells whether
  // the lookup succeeded.
  const int role = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(
      name.toString().toLatin1().constData(), &known);
  Q_ASSERT_X(known, "ApplyFormDynamicProperties", "a colour role names no QPalette::ColorRole");
  return known ? static_cast<QPalette::ColorRole>(role) : QPalette::NoRole;
}

void ApplyColourRoles(QWidget* widget) {
  // A scrolling box paints its content on its viewport; the frame around it stays the style's.
  auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  QWidget* surface = area ? area->viewport() : widget;
  // NoRole means there is nothing to set, so the surface goes on taking its role from its parent.
  if (const QPalette::ColorRole role = RoleNamed(widget, "colourRole"); role != QPalette::NoRole)
    surface->setBackgroundRole(role);
  if (const QPalette::ColorRole role = RoleNamed(widget, "textColourRole");
      role != QPalette::NoRole)
    surface->setForegroundRole(role);
}

void ApplyReadingOrder(QWidget* widget) {
  const QVariant order = widget->property("readingOrder");
  if (!order.isValid()) return;
  bool known = false;
  const int direction = QMetaEnum::fromType<Qt::LayoutDirection>().keyToValue(
      order.toString().toLatin1().constData(), &known);
  Q_ASSERT_X(known, "ApplyFormDynamicProperties", "readingOrder names no Qt::LayoutDirection");
  // A direction set explicitly is no longer overwritten when the parent's direction changes.
  if (known) widget->setLayoutDirection(static_cast<Qt::LayoutDirection>(direction));
}

void ApplyPictures(QWidget* widget) {
  // The icon comes before the picture, whose early return would otherwise skip it.
  if (const QVariant icon = widget->property("icon"); icon.isValid())
    widget->setWindowIcon(ResourceIcon(icon.toString()));
  const QVariant picture = widget->property("picture");
  if (!picture.isValid()) return;
  auto* label = qobject_cast<QLabel*>(widget);
  Q_ASSERT_X(label, "ApplyFormDynamicProperties", "a picture on a control that is no label");
  if (label) label->setPixmap(ResourcePixmap(picture.toString()));
}

void ApplyAutoSize(QWidget* widget) {
  // An absent property converts to false, so such a control keeps the size it has.
  if (widget->property("autoSize").toBool()) widget->adjustSize();
}

void ApplyToOne(QWidget* widget) {
  ApplyFont(widget);
  ApplyColourRoles(widget);
  ApplyReadingOrder(widget);
  ApplyPictures(widget);
}

}  // namespace

void ApplyFormPropertyAsSet(QWidget* form, const QByteArray& name) {
  if (name == "fontPixelSize") ApplyFont(form);
}

void ApplyFormDynamicProperties(QWidget* form) {
  // The search is recursive, so controls nested in other controls are included, but the form
  // itself is not.
  const QList<QWidget*> controls = form->findChildren<QWidget*>();
  // The form's font is already in place (ApplyFormPropertyAsSet); setting it again changes
  // nothing, and Qt tells no control about it.
  ApplyToOne(form);
  for (QWidget* control : controls) ApplyToOne(control);
  // Sizes last: a control's text is measured in the font it ends up with.
  for (QWidget* control : controls) ApplyAutoSize(control);

  // An absent property becomes an empty string, and the focus is then left alone.
  const QString active = form->property("activeControl").toString();
  if (!active.isEmpty()) {
    QWidget* control = form->findChild<QWidget*>(active);
    Q_ASSERT_X(control, "ApplyFormDynamicProperties", "activeControl names no control");
    // While the window is not yet active, Qt remembers this control and gives it the focus upon
    // activation.
    if (control) control->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace ldfo
