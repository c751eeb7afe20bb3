/*
 * Answers a screen reader's questions about the error view in offsets of the message, while the
 * view counts in its display text, with cuts and marks added. Offsets coming in pass through
 * ToDisplay before they reach a cursor, and cursor positions going out pass through ToText; the
 * plain reads of text and length use the message directly. Nothing is cached here: the view's own
 * cursor holds caret and selection, and each change is written back with setTextCursor.
 */
#include "ui/qt/shell/errors/ErrorTextAccessible.h"

#include <QFontMetrics>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "ui/qt/accessibility/TextEndQuestion.h"
#include "ui/qt/shell/errors/ErrorText.h"

namespace ldfo {

ErrorTextAccessible::ErrorTextAccessible(ErrorText* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

// The cast holds because the constructor accepts nothing but an ErrorText.
ErrorText* ErrorTextAccessible::View() const { return static_cast<ErrorText*>(widget()); }

// With a line cut after 4090 characters, display positions 4090 and 4091, on either side of the
// added "\n", both give 4090.
int ErrorTextAccessible::ToText(qsizetype displayPosition) const {
  return static_cast<int>(View()->Blocks().TextPosition(displayPosition));
}

// At such a cut the later place wins: 4090 gives 4091, the start of the second block. Offsets
// outside the message are clamped to its ends.
int ErrorTextAccessible::ToDisplay(int textPosition) const {
  return static_cast<int>(View()->Blocks().DisplayPosition(textPosition));
}

void* ErrorTextAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The result travels as void*, so it must already point at the text interface base, not at the
  // start of the object.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ErrorTextAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

void ErrorTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  const QTextCursor cursor = View()->textCursor();
  if (selectionIndex != 0 || !cursor.hasSelection()) return;
  *startOffset = ToText(cursor.selectionStart());
  *endOffset = ToText(cursor.selectionEnd());
}

int ErrorTextAccessible::selectionCount() const {
  return View()->textCursor().hasSelection() ? 1 : 0;
}

// The anchor goes to the start and the caret to the end; equal offsets leave just a caret and drop
// any earlier selection.
void ErrorTextAccessible::Select(int startOffset, int endOffset) {
  QTextCursor cursor(View()->document());
  cursor.setPosition(ToDisplay(startOffset));
  cursor.setPosition(ToDisplay(endOffset), QTextCursor::KeepAnchor);
  View()->setTextCursor(cursor);
}

void ErrorTextAccessible::addSelection(int startOffset, int endOffset) {
  // The view has one selection; a new one takes its place.
  Select(startOffset, endOffset);
}

void ErrorTextAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex != 0) return;
  QTextCursor cursor = View()->textCursor();
  // The caret stays where it was; textCursor() returned a copy, so the view changes only with the
  // next line.
  cursor.clearSelection();
  View()->setTextCursor(cursor);
}

void ErrorTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) Select(startOffset, endOffset);
}

int ErrorTextAccessible::cursorPosition() const { return ToText(View()->textCursor().position()); }

void ErrorTextAccessible::setCursorPosition(int position) { Select(position, position); }

QString ErrorTextAccessible::text(int startOffset, int endOffset) const {
  const QString& message = View()->Text();
  if (endOffset < 0) endOffset = static_cast<int>(message.size());
  startOffset = std::clamp(startOffset, 0, static_cast<int>(message.size()));
  // Clamped from the start already corrected, so a reversed range is empty: 5 to 2 becomes 5 to 5.
  endOffset = std::clamp(endOffset, startOffset, static_cast<int>(message.size()));
  return message.mid(startOffset, endOffset - startOffset);
}

int ErrorTextAccessible::characterCount() const { return static_cast<int>(View()->Text().size()); }

QRect ErrorTextAccessible::characterRect(int offset) const {
  if (offset < 0 || offset >= characterCount()) return QRect();
  const ErrorText* view = View();
  const int position = ToDisplay(offset);
  QTextCursor cursor(view->document());
  cursor.setPosition(position);
  const QRect caret = view->cursorRect(cursor);
  // The character reaches to where the caret would stand after it on the same line; at a line's
  // end, as far as the character itself is wide.
  cursor.setPosition(std::min(position + 1, view->document()->characterCount() - 1));
  const QRect next = view->cursorRect(cursor);
  // The view holds the display text (the blocks have handed theirs over).
  const QChar shown = position < view->document()->characterCount() - 1
                          ? view->document()->characterAt(position)
                          : QChar(u' ');
  // Carets at 40 and 47 on one line give a width of 7.
  const int width = next.top() == caret.top() && next.left() > caret.left()
                        ? next.left() - caret.left()
                        : QFontMetrics(view->font()).horizontalAdvance(shown);
  const QRect rect(caret.left(), caret.top(), width, caret.height());
  return QRect(view->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int ErrorTextAccessible::offsetAtPoint(const QPoint& point) const {
  const ErrorText* view = View();
  const QPoint inside = view->viewport()->mapFromGlobal(point);
  // Tested first, since cursorForPosition answers with a nearby position even for a point outside.
  if (!view->viewport()->rect().contains(inside)) return -1;
  return ToText(view->cursorForPosition(inside).position());
}

void ErrorTextAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // The end first, then the start, so that as much of the part as fits comes into view.
  Select(endIndex, endIndex);
  View()->ensureCursorVisible();
  Select(startIndex, startIndex);
  View()->ensureCursorVisible();
}

QString ErrorTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
  if (AsksAtTheVeryEnd(offset, characterCount(), boundaryType)) {
    *startOffset = *endOffset = offset;
    return QString();
  }
  // Qt's version works on text() and characterCount(), so its offsets are already the message's.
  return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

QString ErrorTextAccessible::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return QString();
}

}  // namespace ldfo
