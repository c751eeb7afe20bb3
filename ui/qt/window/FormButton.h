#pragma once
// A push button of the window: Calculate or Exit.

#include <QPushButton>

namespace ldfo {

class FormButton : public QPushButton {
  Q_OBJECT

 public:
  explicit FormButton(QWidget* parent = nullptr);

 protected:
  // The button that has the focus wears the heavier frame of a default button, so the user sees
  // which one Enter will press; without the focus it is drawn plain. The button never becomes
  // the window's default button: Enter pressed elsewhere does not reach it.
  void initStyleOption(QStyleOptionButton* option) const override;
  // Enter (without Shift, Ctrl or Alt) clicks the button; the arrow keys walk the tab order,
  // Right and Down forward, Left and Up back, the same way whatever the reading order.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ldfo
