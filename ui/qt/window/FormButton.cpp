#include "ui/qt/window/FormButton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>

namespace ldfo {

FormButton::FormButton(QWidget* parent) : QPushButton(parent) {}

void FormButton::initStyleOption(QStyleOptionButton* option) const {
  QPushButton::initStyleOption(option);
  if (hasFocus()) option->features |= QStyleOptionButton::DefaultButton;
}

void FormButton::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers chord =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (chord == Qt::NoModifier) click();
      // A chord with Enter does nothing at all, not even travel up to the window.
      event->accept();
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up:
      // Ctrl and Alt with an arrow belong to the desktop; the button leaves them alone.
      if ((chord & (Qt::ControlModifier | Qt::AltModifier)) != Qt::NoModifier) {
        event->ignore();
        return;
      }
      focusNextPrevChild(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
      event->accept();
      return;
    default:
      break;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace ldfo
