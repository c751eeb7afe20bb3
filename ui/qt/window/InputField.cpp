#include "ui/qt/window/InputField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <limits>
#include <utility>

namespace ldfo {

namespace {

// Qt insets a line edit's text by a fixed 2 px on the left and on the right of the frame's
// inner edge. The fields are narrow (50 px for a capacitor) and their text starts right at that
// edge, so the text margins take the inset back.
constexpr int kLineEditTextInset = 2;

}  // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent) {
  setTextMargins(-kLineEditTextInset, 0, -kLineEditTextInset, 0);
  // Any text of any length: the value is only looked at when Calculate converts it. Qt's
  // default limit of 32767 characters would cut a pasted text short without a word.
  setMaxLength(std::numeric_limits<int>::max());
}

void InputField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const std::optional<Kept> kept = std::exchange(kept_, std::nullopt);
  switch (event->reason()) {
    case Qt::MouseFocusReason:  // the press that follows places the caret
    case Qt::PopupFocusReason:  // the context menu hands the focus back; its selection stays
      return;
    case Qt::ActiveWindowFocusReason:
      // Back to the window; without anything kept this is the window's first focus.
      if (kept) {
        const int length = static_cast<int>(text().size());
        const int anchor = std::min(kept->anchor, length);
        const int caret = std::min(kept->caret, length);
        // The caret ends where the selection's second end is given.
        setSelection(anchor, caret - anchor);
        if (anchor == caret) setCursorPosition(caret);
        return;
      }
      break;
    default:
      break;
  }
  selectAll();
}

void InputField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Qt keeps the selection drawn when the window merely loses activation; here it goes with the
  // focus in every case but the context menu, whose Copy needs it. Where only the window went
  // to the background, the field remembers it for the window's return.
  if (event->reason() == Qt::PopupFocusReason) return;
  if (event->reason() == Qt::ActiveWindowFocusReason) {
    const int caret = cursorPosition();
    const int anchor =
        hasSelectedText() ? (selectionStart() == caret ? selectionEnd() : selectionStart()) : caret;
    kept_ = Kept{anchor, caret};
  }
  deselect();
}

void InputField::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // A one-line field has no line above or below: Up and Down move the caret back and forward
      // like Left and Right, so that no arrow key is dead in a field.
      QKeyEvent along(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                      event->modifiers(), event->text(), event->isAutoRepeat());
      QLineEdit::keyPressEvent(&along);
      event->setAccepted(along.isAccepted());
      return;
    }
    default:
      QLineEdit::keyPressEvent(event);
  }
}

}  // namespace ldfo
