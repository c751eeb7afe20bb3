#pragma once
// How screen readers see an error box: as an alert, named by its caption, described by its
// message, the way they see every message box; its text read as the message itself
// (ErrorTextAccessible).

#include <QAccessibleWidget>

namespace ldfo {

class ErrorBox;

class ErrorBoxAccessible : public QAccessibleWidget {
 public:
  explicit ErrorBoxAccessible(ErrorBox* box);
  QString text(QAccessible::Text t) const override;
};

// Registers the interface with Qt's accessibility; once is enough, more calls do nothing.
void InstallErrorBoxAccessibility();

}  // namespace ldfo
