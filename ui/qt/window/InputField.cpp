/*
 * Edits, selects, copies and pastes the text of an input field and moves its selection with the
 * focus. The text, caret and selection live in model_; operations that alter it run as a lambda
 * inside Change, and ReportChanges turns the recorded changes, and the difference from the earlier
 * caret and selection, into signals, accessibility events and a repaint. The focus handlers select
 * or drop the text, and kept_ carries a selection across the time the window is in the background.
 */
#include "ui/qt/window/InputField.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QGuiApplication>
#include <algorithm>
#include <utility>

#include "ui/qt/window/LineBreaks.h"

namespace ldfo {

InputField::InputField(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // Lets Qt merge fast typing into one key event, so the text of such an event may hold more than
  // one character.
  setAttribute(Qt::WA_KeyCompression);
  setAttribute(Qt::WA_MacShowFocusRect);
  setCursor(Qt::IBeamCursor);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  setBackgroundRole(QPalette::Base);
  setMouseTracking(true);
  setAcceptDrops(true);
}

InputField::~InputField() = default;

// ---- The text, the caret and the selection -----------------------------------------------

void InputField::setText(const QString& text) {
  Change(
      [&] {
        // Taken before the model is overwritten: the accessibility event and the comparison at the
        // end both need it.
        const QString old = model_.text();
        model_.setText(text);
        // A new text is one change to its watchers, not a removal and an insertion.
        model_.takeChanges();
        // A composition in progress belonged to the old text and goes with it.
        preedit_.clear();
        preeditFormats_.clear();
        slice_.NewText(model_.size());
        if (QAccessible::isActive()) {
          QAccessibleTextUpdateEvent event(this, 0, old, text);
          QAccessible::updateAccessibility(&event);
        }
        Invalidate();
        // Emitted here because takeChanges has emptied the list ReportChanges would emit from.
        // Setting the same text again emits nothing.
        if (old != text) emit textChanged(model_.text());
      },
      false);
}

void InputField::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void InputField::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  // With input methods off, no composition can begin in a field that takes no typing.
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  UpdateCursorBlinking();
  update();
}

void InputField::ReportChanges(bool edited, int oldCaret, int oldStart, int oldEnd,
                               bool wasSelected) {
  // The changes are replayed in the order the model gives them. One that removes "12" and inserts
  // "7" passes lengths 2 and 1 to slice_ and sends two accessibility events, the removal first.
  const std::vector<FieldText::Change> changes = model_.takeChanges();
  for (const FieldText::Change& change : changes) {
    slice_.TextChanged(change.position, static_cast<int>(change.removed.size()),
                       static_cast<int>(change.inserted.size()), model_.size());
    if (QAccessible::isActive()) {
      if (!change.removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, change.position, change.removed);
        QAccessible::updateAccessibility(&event);
      }
      if (!change.inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(this, change.position, change.inserted);
        QAccessible::updateAccessibility(&event);
      }
    }
  }
  if (!changes.empty()) {
    emit textChanged(model_.text());
    // Follows textChanged, and only for edits: setText, caret moves and selections pass false.
    if (edited) emit textEdited(model_.text());
  }
  const bool selected = model_.hasSelection();
  // Two empty selections count as equal wherever they lie: a bare caret going from 2 to 5 is a
  // caret move alone, while a selection growing from 2..5 to 2..6 is a selection change.
  const bool selectionMoved =
      selected != wasSelected ||
      (selected && (model_.selectionStart() != oldStart || model_.selectionEnd() != oldEnd));
  const bool caretMoved = model_.caret() != oldCaret;
  if (!changes.empty() || selectionMoved || caretMoved) {
    Invalidate();
    update();
  }
  if (selectionMoved) {
    // During a composition the caret's visibility is left as it is.
    if (preedit_.isEmpty()) SetCursorVisible(selected ? CaretShownOverSelection() : hasFocus());
    emit selectionChanged();
    if (QAccessible::isActive()) {
      // An offset of -1 at both ends reports that nothing is selected.
      QAccessibleTextSelectionEvent event(this, selected ? model_.selectionStart() : -1,
                                          selected ? model_.selectionEnd() : -1);
      event.setCursorPosition(model_.caret());
      QAccessible::updateAccessibility(&event);
    }
  }
  if (caretMoved) {
    emit cursorPositionChanged(oldCaret, model_.caret());
    if (QAccessible::isActive()) {
      QAccessibleTextCursorEvent event(this, model_.caret());
      QAccessible::updateAccessibility(&event);
    }
  }
  // The input method needs the new surroundings even when the caret stays put, as when text after
  // it is deleted.
  if (caretMoved || !changes.empty()) updateMicroFocus();
}

void InputField::setCursorPosition(int position) {
  // A position out of range is ignored, not clamped; the text's size itself is valid, the place
  // after the last character.
  if (position < 0 || position > model_.size()) return;
  MoveCursor(position, false);
}

void InputField::MoveCursor(int position, bool mark) {
  Change([&] { model_.moveCaret(position, mark); }, false);
}

void InputField::setSelection(int start, int length) {
  if (start < 0 || start > model_.size()) return;
  // The caret goes to the far end, so a negative length selects backwards: start 5 and length -3
  // put the anchor at 5 and the caret at 2. In a text of 8, start 5 and length 10 end at 8.
  Change([&] { model_.select(start, std::clamp(start + length, 0, model_.size())); }, false);
}

void InputField::selectAll() {
  Change([&] { model_.selectAll(); }, false);
}

void InputField::deselect() {
  Change([&] { model_.deselect(); }, false);
}

void InputField::insert(const QString& text) {
  Change([&] { model_.insert(text); }, true);
}

void InputField::home(bool mark) { MoveCursor(0, mark); }
void InputField::end(bool mark) { MoveCursor(model_.size(), mark); }

// Steps by whole clusters, so the caret does not stop inside a combined character. Negative steps
// walk back: -2 skips the first loop and runs the second twice. The model moves once, at the end,
// so watchers see a single move.
void InputField::cursorForward(bool mark, int steps) {
  int position = model_.caret();
  for (; steps > 0; --steps) position = model_.nextCluster(position);
  for (; steps < 0; ++steps) position = model_.previousCluster(position);
  MoveCursor(position, mark);
}

void InputField::cursorBackward(bool mark, int steps) { cursorForward(mark, -steps); }

void InputField::cursorWordForward(bool mark) { MoveCursor(model_.nextWord(model_.caret()), mark); }

void InputField::cursorWordBackward(bool mark) {
  MoveCursor(model_.previousWord(model_.caret()), mark);
}

void InputField::backspace() {
  Change([&] { model_.backspace(); }, true);
}

void InputField::del() {
  Change([&] { model_.del(); }, true);
}

void InputField::undo() {
  if (readOnly_) return;
  Change([&] { model_.undo(); }, true);
}

void InputField::redo() {
  if (readOnly_) return;
  Change([&] { model_.redo(); }, true);
}

void InputField::CopyTo(QClipboard::Mode mode) const {
  const QString selected = model_.selectedText();
  // Without a selection the clipboard keeps what it holds.
  if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(selected, mode);
}

void InputField::copy() const { CopyTo(QClipboard::Clipboard); }

void InputField::cut() {
  // Without this check del would still run on the model with nothing copied. The copy must come
  // first, as del takes the selected text away.
  if (!model_.hasSelection()) return;
  copy();
  del();
}

void InputField::paste() { PasteFirstLine(QClipboard::Clipboard); }

void InputField::PasteFirstLine(QClipboard::Mode mode) {
  if (readOnly_) return;
  const QString line = FirstLine(QGuiApplication::clipboard()->text(mode));
  // As Qt's own paste: an empty text still replaces a selection.
  if (line.isEmpty() && !model_.hasSelection()) return;
  // Goes through insert, so a paste is reported as an edit.
  insert(line);
}

// ---- Focus ---------------------------------------------------------------------------------

void InputField::focusInEvent(QFocusEvent* event) {
  // Emptied on every return of the focus, whatever its reason, so a kept selection is used at most
  // once and an outdated one cannot come back later.
  const std::optional<Kept> kept = std::exchange(kept_, std::nullopt);
  bool selectsAll = true;
  switch (event->reason()) {
    case Qt::MouseFocusReason:
      // The press that follows decides: a left one places the caret, any other selects all.
      pressBringsFocus_ = true;
      selectsAll = false;
      break;
    case Qt::PopupFocusReason:  // the context menu hands the focus back; its selection stays
      selectsAll = false;
      break;
    case Qt::ActiveWindowFocusReason:
      // Back to the window; without anything kept this is the window's first focus.
      if (kept) {
        // Anchor and caret are restored separately, which keeps the selection's direction; if they
        // are equal, the bare caret returns and nothing is selected.
        Change([&] { model_.select(kept->anchor, kept->caret); }, false);
        selectsAll = false;
      }
      break;
    default:
      break;
  }
  if (selectsAll) selectAll();
  if (!model_.hasSelection() || !preedit_.isEmpty() || CaretShownOverSelection())
    SetCursorVisible(true);
  UpdateCursorBlinking();
  update();
  QWidget::focusInEvent(event);
}

void InputField::focusOutEvent(QFocusEvent* event) {
  pressBringsFocus_ = false;
  // Qt's line edit keeps the selection drawn when the window merely loses activation; here it
  // goes with the focus in every case but the context menu, whose Copy needs it. Where only the
  // window went to the background, the field remembers it for the window's return.
  if (event->reason() != Qt::PopupFocusReason) {
    // Must precede deselect, after which the anchor of the selection is gone.
    if (event->reason() == Qt::ActiveWindowFocusReason)
      kept_ = Kept{model_.anchor(), model_.caret()};
    deselect();
  }
  // Comes after deselect, because a reported selection change sets the caret's visibility itself.
  SetCursorVisible(false);
  blinkTimer_.stop();
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace ldfo
