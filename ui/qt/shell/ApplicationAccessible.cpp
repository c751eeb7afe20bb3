/*
 * Answers Qt's accessibility queries about the application object with its title and a filtered
 * window list. Count, child and index all go through ShownChildren, so their numbering agrees.
 */
#include "ui/qt/shell/ApplicationAccessible.h"

#include <QCoreApplication>

#include "ui/qt/shell/ApplicationIdentity.h"
#include "ui/qt/shell/taskbar/ApplicationWindow.h"

namespace ldfo {

namespace {

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
  // Null for any other object lets Qt go on to its other factories.
  if (object != nullptr && object == QCoreApplication::instance()) return new ApplicationAccessible;
  return nullptr;
}

}  // namespace

QString ApplicationAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return ApplicationTitle();
  return QAccessibleApplication::text(t);
}

QList<QAccessibleInterface*> ApplicationAccessible::ShownChildren() const {
  QList<QAccessibleInterface*> shown;
  for (int i = 0, n = QAccessibleApplication::childCount(); i < n; ++i) {
    QAccessibleInterface* window = QAccessibleApplication::child(i);
    // Skipping a window shifts the later indices: with the taskbar window at 0 and the main window
    // at 1, child(0) is the main window.
    if (window != nullptr && !ApplicationWindow::IsOne(window->object())) shown.append(window);
  }
  return shown;
}

int ApplicationAccessible::childCount() const { return static_cast<int>(ShownChildren().size()); }

QAccessibleInterface* ApplicationAccessible::child(int index) const {
  const QList<QAccessibleInterface*> shown = ShownChildren();
  return index >= 0 && index < shown.size() ? shown[index] : nullptr;
}

int ApplicationAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return static_cast<int>(ShownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}

void InstallApplicationAccessibility() {
  // The static's initializer runs once, so repeated calls add no second factory.
  static const bool installed = [] {
    QAccessible::installFactory(&MakeInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace ldfo
