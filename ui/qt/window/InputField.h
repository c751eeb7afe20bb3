#pragma once
// A one-line input field of the window: C1, C2, C3, Cs, F1 or F2.

#include <QLineEdit>
#include <optional>

namespace ldfo {

class InputField : public QLineEdit {
  Q_OBJECT

 public:
  explicit InputField(QWidget* parent = nullptr);

 protected:
  // Focus that arrives by the keyboard or as the window's first focus selects the whole text, so
  // that typing replaces the old value; a mouse click places the caret and selects nothing.
  // Coming back to the window gives the field its caret and selection as the user left them.
  void focusInEvent(QFocusEvent* event) override;
  // The selection is shown only while the field has the focus. Leaving the window hides it
  // until the window is active again; leaving the field for another control drops it.
  void focusOutEvent(QFocusEvent* event) override;
  // Enter belongs to no one while a field has the focus: it is taken here so that it cannot
  // travel up to the window and click anything. All four arrow keys move the caret.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The caret and the selection as they stood when the window lost the focus.
  struct Kept {
    int anchor;
    int caret;
  };
  std::optional<Kept> kept_;
};

}  // namespace ldfo
