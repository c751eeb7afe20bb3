/*
 * Hands Qt's accessibility a factory that picks the interface for the window, the result notice
 * and the input fields by class name, confirming the object's type with a cast before wrapping it.
 * Installing it is a separate, one-time step.
 */
#include "ui/qt/window/WindowAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/qt/window/InputField.h"
#include "ui/qt/window/ResultNotice.h"
#include "ui/qt/window/Unit1.h"
#include "ui/qt/window/field/FieldAccessible.h"

namespace ldfo {

namespace {

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(TForm1::staticMetaObject.className()))
    if (auto* form = qobject_cast<TForm1*>(object))
      return new QAccessibleWidget(form, QAccessible::Window);
  if (className == QLatin1String(ResultNotice::staticMetaObject.className()))
    if (auto* notice = qobject_cast<ResultNotice*>(object))
      return new QAccessibleWidget(notice, QAccessible::Notification);
  if (className == QLatin1String(InputField::staticMetaObject.className()))
    if (auto* field = qobject_cast<InputField*>(object)) return new FieldAccessible(field);
  // Null tells Qt that this factory has nothing for the name, and Qt goes on looking.
  return nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&MakeInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace ldfo
