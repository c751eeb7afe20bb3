#include "ui/qt/shell/ApplicationAccessible.h"

#include <QCoreApplication>

#include "ui/qt/shell/ApplicationIdentity.h"

namespace ldfo {

namespace {

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  if (object != nullptr && object == QCoreApplication::instance()) return new ApplicationAccessible;
  return nullptr;
}

}  // namespace

QString ApplicationAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return ApplicationTitle();
  return QAccessibleApplication::text(t);
}

void InstallApplicationAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&MakeInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace ldfo
