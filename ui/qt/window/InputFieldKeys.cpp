// The field's keys, as Qt's line edit binds them on this desktop, and the text an input method
// brings.

#include "ui/qt/window/InputField.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextFormat>
#include <algorithm>
#include <limits>

namespace ldfo {

namespace {

// What an input method is told of the text around the caret.
constexpr int kSurroundingReach = 1000;

// Whether a key's text is something to type, as Qt's text controls decide: printable, or a
// formatting character, and not a Ctrl (or Ctrl+Shift) combination.
bool IsTypedText(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  if (c.category() == QChar::Other_Format) return true;
  if (event->modifiers() == Qt::ControlModifier ||
      event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
  return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

}  // namespace

// ---- Keys ----------------------------------------------------------------------------------

bool InputField::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The editing keys belong to the field, before any shortcut of the window.
    auto* key = static_cast<QKeyEvent*>(event);
    static constexpr QKeySequence::StandardKey kEditing[] = {QKeySequence::Copy,
                                                             QKeySequence::Paste,
                                                             QKeySequence::Cut,
                                                             QKeySequence::Redo,
                                                             QKeySequence::Undo,
                                                             QKeySequence::MoveToNextWord,
                                                             QKeySequence::MoveToPreviousWord,
                                                             QKeySequence::MoveToStartOfDocument,
                                                             QKeySequence::MoveToEndOfDocument,
                                                             QKeySequence::SelectNextWord,
                                                             QKeySequence::SelectPreviousWord,
                                                             QKeySequence::SelectStartOfLine,
                                                             QKeySequence::SelectEndOfLine,
                                                             QKeySequence::SelectStartOfBlock,
                                                             QKeySequence::SelectEndOfBlock,
                                                             QKeySequence::SelectStartOfDocument,
                                                             QKeySequence::SelectAll,
                                                             QKeySequence::SelectEndOfDocument,
                                                             QKeySequence::DeleteStartOfWord,
                                                             QKeySequence::DeleteEndOfWord,
                                                             QKeySequence::DeleteEndOfLine};
    for (QKeySequence::StandardKey editing : kEditing)
      if (key->matches(editing)) {
        key->accept();
        return true;
      }
    const Qt::KeyboardModifiers plain = key->modifiers() & ~Qt::KeypadModifier;
    if (plain == Qt::NoModifier || plain == Qt::ShiftModifier) {
      switch (key->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
          key->accept();
          return true;
        default:
          if (key->key() < Qt::Key_Escape) {
            key->accept();
            return true;
          }
      }
    }
  }
  return QWidget::event(event);
}

void InputField::keyPressEvent(QKeyEvent* event) {
  pressBringsFocus_ = false;
  if (event->matches(QKeySequence::Paste)) {
    PasteFirstLine(QClipboard::Clipboard);
    event->accept();
    UpdateCursorBlinking();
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
      ProcessKey(&along);
      event->setAccepted(along.isAccepted());
      break;
    }
    default:
      ProcessKey(event);
  }
  if (event->isAccepted()) UpdateCursorBlinking();
}

// The editing keys of Qt's line edit, as Qt binds them on this desktop.
void InputField::ProcessKey(QKeyEvent* event) {
  const bool leftToRight = VisibleSlice::ReadingOrder(model_.text()) == Qt::LeftToRight;
  const int forward = leftToRight ? 1 : -1;
  bool known = true;
  if (event == QKeySequence::Undo) {
    undo();
  } else if (event == QKeySequence::Redo) {
    redo();
  } else if (event == QKeySequence::SelectAll) {
    selectAll();
  } else if (event == QKeySequence::Copy) {
    copy();
  } else if (event == QKeySequence::Cut) {
    if (!readOnly_) cut();
  } else if (event == QKeySequence::DeleteEndOfLine) {
    if (!readOnly_) {
      setSelection(model_.caret(), model_.size() - model_.caret());
      copy();
      del();
    }
  } else if (event == QKeySequence::MoveToStartOfLine ||
             event == QKeySequence::MoveToStartOfBlock) {
    home(false);
  } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
    end(false);
  } else if (event == QKeySequence::SelectStartOfLine ||
             event == QKeySequence::SelectStartOfBlock) {
    home(true);
  } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
    end(true);
  } else if (event == QKeySequence::MoveToNextChar) {
    // With a selection too the caret goes one step from where it is, dropping the selection.
    cursorForward(false, forward);
  } else if (event == QKeySequence::SelectNextChar) {
    cursorForward(true, forward);
  } else if (event == QKeySequence::MoveToPreviousChar) {
    cursorForward(false, -forward);
  } else if (event == QKeySequence::SelectPreviousChar) {
    cursorForward(true, -forward);
  } else if (event == QKeySequence::MoveToNextWord) {
    leftToRight ? cursorWordForward(false) : cursorWordBackward(false);
  } else if (event == QKeySequence::MoveToPreviousWord) {
    leftToRight ? cursorWordBackward(false) : cursorWordForward(false);
  } else if (event == QKeySequence::SelectNextWord) {
    leftToRight ? cursorWordForward(true) : cursorWordBackward(true);
  } else if (event == QKeySequence::SelectPreviousWord) {
    leftToRight ? cursorWordBackward(true) : cursorWordForward(true);
  } else if (event == QKeySequence::Delete) {
    if (!readOnly_) del();
  } else if (event == QKeySequence::DeleteEndOfWord) {
    if (!readOnly_) {
      cursorWordForward(true);
      del();
    }
  } else if (event == QKeySequence::DeleteStartOfWord) {
    if (!readOnly_) {
      cursorWordBackward(true);
      del();
    }
  } else if (event == QKeySequence::DeleteCompleteLine) {
    if (!readOnly_) {
      setSelection(0, model_.size());
      copy();
      del();
    }
  } else if (event->key() == Qt::Key_Backspace) {
    if (!readOnly_) {
      if (event->modifiers() & Qt::ControlModifier) {
        cursorWordBackward(true);
        del();
      } else {
        backspace();
      }
    }
  } else {
    known = false;
  }
  if (!known && !readOnly_ && IsTypedText(event)) {
    insert(event->text());
    known = true;
  }
  event->setAccepted(known);
}


// ---- Input methods ------------------------------------------------------------------------

void InputField::inputMethodEvent(QInputMethodEvent* event) {
  if (readOnly_) {
    event->ignore();
    return;
  }
  // Text on its way in, composed or committed, replaces the selection at once, as in a line
  // edit.
  const bool gettingInput = !event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
                            event->replacementLength() > 0;
  if (gettingInput) {
    Change(
        [&] {
          if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            const int from =
                std::clamp(model_.caret() + event->replacementStart(), 0, model_.size());
            model_.select(from, std::min(from + event->replacementLength(), model_.size()));
          }
          model_.insert(event->commitString());
        },
        true);
  }
  preedit_ = event->preeditString();
  // The caret stands after the preedit text unless the input method places it, or hides it.
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = attribute.length > 0 ? attribute.start : -1;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
      if (format.isValid()) preeditFormats_.append({attribute.start, attribute.length, format});
    } else if (attribute.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
      const int anchor = std::clamp(attribute.start, 0, model_.size());
      Change([&] { model_.select(anchor, anchor + attribute.length); }, false);
    }
  }
  Invalidate();
  update();
  updateMicroFocus();
}

QVariant InputField::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* self = const_cast<InputField*>(this);
  // The input method learns of the text around the caret alone: a thousand characters either
  // side, the positions counted from the start of that window.
  const int from = std::max(0, model_.caret() - kSurroundingReach);
  const int to = std::min(model_.size(), model_.caret() + kSurroundingReach);
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled() && !readOnly_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
      return self->cursorRect();
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return model_.caret() - from;
    case Qt::ImAnchorPosition:
      return std::clamp(model_.anchor(), from, to) - from;
    case Qt::ImSurroundingText:
      return model_.text().mid(from, to - from);
    case Qt::ImTextBeforeCursor:
      return model_.text().mid(from, model_.caret() - from);
    case Qt::ImTextAfterCursor:
      return model_.text().mid(model_.caret(), to - model_.caret());
    case Qt::ImCurrentSelection:
      return model_.selectedText();
    case Qt::ImMaximumTextLength:
      return std::numeric_limits<int>::max();
    case Qt::ImReadOnly:
      return readOnly_;
    case Qt::ImHints:
      return QVariant(int(inputMethodHints()));
    default:
      return QWidget::inputMethodQuery(query);
  }
}

}  // namespace ldfo
