/*
 * Gives the error box and its text view their own screen reader interfaces through one factory
 * that chooses by class name.
 */
#include "ui/qt/shell/errors/ErrorBoxAccessible.h"

#include <QAccessible>

#include "ui/qt/shell/errors/ErrorBox.h"
#include "ui/qt/shell/errors/ErrorText.h"
#include "ui/qt/shell/errors/ErrorTextAccessible.h"

namespace ldfo {

namespace {

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(ErrorBox::staticMetaObject.className()))
    if (auto* box = qobject_cast<ErrorBox*>(object)) return new ErrorBoxAccessible(box);
  if (className == QLatin1String(ErrorText::staticMetaObject.className()))
    if (auto* view = qobject_cast<ErrorText*>(object)) return new ErrorTextAccessible(view);
  // Null makes Qt go on looking, so every other widget keeps its usual interface.
  return nullptr;
}

}  // namespace

ErrorBoxAccessible::ErrorBoxAccessible(ErrorBox* box)
    : QAccessibleWidget(box, QAccessible::AlertMessage) {}

QString ErrorBoxAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Description) return static_cast<const ErrorBox*>(widget())->Text();
  return QAccessibleWidget::text(t);
}

void InstallErrorBoxAccessibility() {
  // Both the box's and the text view's constructors come here; the static's initializer runs once,
  // so the factory is registered once.
  static const bool installed = [] {
    QAccessible::installFactory(&MakeInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace ldfo
