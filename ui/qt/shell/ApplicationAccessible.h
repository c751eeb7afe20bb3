#pragma once
// The application as screen readers list it on the accessibility bus: by its title, "Ld & Fo".
//
// Qt names the accessible application after QCoreApplication::applicationName(), which must stay
// "ldfo": it is also the X11 window class that the desktop entry is matched by.

#include <QAccessibleApplication>

namespace ldfo {

class ApplicationAccessible : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override;
  // The windows a screen reader lists: the window that only carries the taskbar entry
  // (taskbar/ApplicationWindow.h), which shows nothing, is left out.
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  QList<QAccessibleInterface*> ShownChildren() const;
};

// Registers the interface with Qt's accessibility, for the application object; once is enough.
void InstallApplicationAccessibility();

}  // namespace ldfo
