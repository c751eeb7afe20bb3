#include "ui/qt/window/InputField.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <limits>
#include <utility>

#include "ui/qt/window/LineBreaks.h"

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
    case Qt::MouseFocusReason:
      // The press that follows decides: a left one places the caret, any other selects all.
      pressBringsFocus_ = true;
      return;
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
  pressBringsFocus_ = false;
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
  pressBringsFocus_ = false;
  if (event->matches(QKeySequence::Paste)) {
    PasteFirstLine(QClipboard::Clipboard);
    event->accept();
    return;
  }
  // AltGr is no Alt here: X11 reports it as a level shift, and the characters it writes go in.
  if ((event->modifiers() & Qt::AltModifier) && !event->text().isEmpty() &&
      event->text().front().isPrint()) {
    event->accept();
    return;
  }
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

void InputField::mousePressEvent(QMouseEvent* event) {
  if (std::exchange(pressBringsFocus_, false) && event->button() != Qt::LeftButton) {
    selectAll();
    // Qt's line edit moves the caret on the press of any button but the right one, whose
    // context menu comes next and keeps the selection.
    if (event->button() != Qt::RightButton) {
      swallowedRelease_ = event->button();
      event->accept();
      return;
    }
  }
  QLineEdit::mousePressEvent(event);
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
  if (swallowedRelease_ != Qt::NoButton && event->button() == swallowedRelease_) {
    swallowedRelease_ = Qt::NoButton;
    event->accept();
    return;
  }
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    // As Qt does it: the text goes in at the caret, which the press has placed.
    deselect();
    PasteFirstLine(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (menu == nullptr) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Qt wires its Paste entry to QLineEdit::paste(), which takes the clipboard whole; the entry
  // is found by that wiring, whatever language its text is in, and wired here instead.
  for (QAction* action : menu->actions()) {
    const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
    const bool byMember = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
    if (byName || byMember)
      connect(action, &QAction::triggered, this, [this] { PasteFirstLine(QClipboard::Clipboard); });
  }
  menu->popup(event->globalPos());
}

void InputField::dropEvent(QDropEvent* event) {
  const QMimeData* dropped = event->mimeData();
  if (dropped == nullptr || !dropped->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  QMimeData firstLine;
  firstLine.setText(FirstLine(dropped->text()));
  QDropEvent cut(event->position(), event->possibleActions(), &firstLine, event->buttons(),
                 event->modifiers(), event->type());
  cut.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&cut);
  event->setDropAction(cut.dropAction());
  event->setAccepted(cut.isAccepted());
}

void InputField::PasteFirstLine(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString line = FirstLine(QGuiApplication::clipboard()->text(mode));
  // As Qt's own paste: an empty text still replaces a selection.
  if (line.isEmpty() && !hasSelectedText()) return;
  insert(line);
}

}  // namespace ldfo
