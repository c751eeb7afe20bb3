/*
 * Answers a screen reader's questions about an input field by passing them to the widget, which
 * holds the text, caret and selection; no copy of them is kept here. Questions about the
 * character, word or sentence near an offset go through one helper, which cuts a stretch out of
 * the text, lets Qt's boundary rules search it and shifts the offsets found back to the whole
 * text. Edits build a new text and give it to the field whole. An end offset is one past the last
 * character.
 */
#include "ui/qt/window/field/FieldAccessible.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/qt/accessibility/TextEndQuestion.h"
#include "ui/qt/window/InputField.h"

namespace ldfo {

namespace {

// How far around an offset a character, a word or a sentence is looked for: no word of a value
// comes near it, and a screen reader's question about a megabyte text stays cheap.
constexpr int kBoundaryReach = 4096;

// A stretch of the field's text, for Qt's own boundary rules: they read the whole of the text
// they are given, so they are given only the stretch around the offset asked about.
class Stretch : public QAccessibleTextInterface {
 public:
  explicit Stretch(QString text) : text_(std::move(text)) {}
  QString text(int startOffset, int endOffset) const override {
    return text_.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(text_.size()); }
  // From here on the overrides only satisfy the interface's pure virtual methods: the boundary
  // rules read the text through text() and characterCount().
  int cursorPosition() const override { return 0; }
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int*, int*) const override { return {}; }

 private:
  QString text_;
};

enum class Side { Before, At, After };

// The text at, before or after `offset` by Qt's boundary rules, looked for in the stretch
// around the offset; lines, paragraphs and the whole text are the field's one line.
QString Around(const QString& whole, int offset, QAccessible::TextBoundaryType boundary, Side side,
               int* startOffset, int* endOffset) {
  const int length = static_cast<int>(whole.size());
  const bool wholeLine = boundary == QAccessible::LineBoundary ||
                         boundary == QAccessible::ParagraphBoundary ||
                         boundary == QAccessible::NoBoundary;
  // At most 4096 units either side of the offset: in a text of 10000, offset 5000 gives the
  // stretch 904 to 9096 and becomes 4096 within it.
  const int from = wholeLine ? 0 : std::max(0, offset - kBoundaryReach);
  const int to = wholeLine ? length : std::min(length, offset + kBoundaryReach);
  Stretch stretch(whole.mid(from, to - from));
  QString found;
  const int inStretch = offset - from;
  // This question does not reach Qt's rules: it gets an empty text and an empty range at the
  // offset, already in the whole text's coordinates, so it returns before the shift below.
  if (side == Side::At && AsksAtTheVeryEnd(offset, length, boundary)) {
    *startOffset = *endOffset = offset;
    return QString();
  }
  switch (side) {
    case Side::Before:
      found = stretch.QAccessibleTextInterface::textBeforeOffset(inStretch, boundary, startOffset,
                                                                 endOffset);
      break;
    case Side::At:
      found = stretch.QAccessibleTextInterface::textAtOffset(inStretch, boundary, startOffset,
                                                             endOffset);
      break;
    case Side::After:
      found = stretch.QAccessibleTextInterface::textAfterOffset(inStretch, boundary, startOffset,
                                                                endOffset);
      break;
  }
  // Qt reports -1 for nothing found, and that must stay -1; real offsets move back by the cut, so
  // 4090 to 4098 in a stretch from 904 becomes 4994 to 5002.
  if (*startOffset >= 0) *startOffset += from;
  if (*endOffset >= 0) *endOffset += from;
  return found;
}

}  // namespace

FieldAccessible::FieldAccessible(InputField* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {
  // Qt then counts the field as the controller of objects connected to this signal.
  addControllingSignal(QStringLiteral("textChanged(const QString&)"));
}

InputField* FieldAccessible::field() const { return static_cast<InputField*>(widget()); }

QString FieldAccessible::text(QAccessible::Text t) const {
  QString str;
  if (t == QAccessible::Value) str = field()->text();
  // An empty value, like every kind of text but Value, falls through to Qt's widget answer.
  if (str.isEmpty()) str = QAccessibleWidget::text(t);
  return str;
}

void FieldAccessible::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value) {
    QAccessibleWidget::setText(t, text);
    return;
  }
  field()->setText(text);
}

QAccessible::State FieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  if (field()->isReadOnly())
    state.readOnly = true;
  else
    state.editable = true;
  state.selectableText = true;
  return state;
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The caller gets a bare void pointer, so it must already point at the right base: with several
  // bases their addresses differ, and a plain this would make Qt call through the wrong one.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

void FieldAccessible::addSelection(int startOffset, int endOffset) {
  // The field has one selection at most, so adding one replaces it.
  setSelection(0, startOffset, endOffset);
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // A field's text has no attributes of its own.
  *startOffset = *endOffset = offset;
  return QString();
}

int FieldAccessible::cursorPosition() const { return field()->cursorPosition(); }

QRect FieldAccessible::characterRect(int offset) const {
  const QString character = text(offset, offset + 1);
  // No character at the offset, as at the text's end, means no box; nor has a character without
  // width.
  if (character.isEmpty()) return QRect();
  const QFontMetrics fm(field()->font());
  const int width = fm.horizontalAdvance(character);
  if (width == 0) return QRect();
  QRect r(field()->characterX(offset), 0, width, fm.height());
  r.moveTo(field()->mapToGlobal(r.topLeft()));
  return r;
}

int FieldAccessible::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
  return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !field()->hasSelectedText()) return;
  *startOffset = field()->selectionStart();
  *endOffset = field()->selectionEnd();
}

QString FieldAccessible::text(int startOffset, int endOffset) const {
  // mid() takes a negative length as up to the end, so without this check text(5, 3) would return
  // everything from 5 on.
  if (startOffset > endOffset) return QString();
  return field()->text().mid(startOffset, endOffset - startOffset);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
  // An offset of -2 stands for the caret; it has to be resolved before the stretch is cut around
  // the offset.
  if (offset == -2) offset = cursorPosition();
  return Around(field()->text(), offset, boundaryType, Side::Before, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
  if (offset == -2) offset = cursorPosition();
  return Around(field()->text(), offset, boundaryType, Side::After, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
  if (offset == -2) offset = cursorPosition();
  return Around(field()->text(), offset, boundaryType, Side::At, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) field()->deselect();
}

void FieldAccessible::setCursorPosition(int position) { field()->setCursorPosition(position); }

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // The field wants a length, not an end: 2 to 5 becomes start 2, length 3.
  if (selectionIndex == 0) field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const { return static_cast<int>(field()->text().size()); }

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // The end goes first and the start last, so the caret is left at startIndex.
  field()->setCursorPosition(endIndex);
  field()->setCursorPosition(startIndex);
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
  // text() returns a copy, so the change reaches the field only through setText().
  field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString& text) {
  field()->setText(field()->text().insert(offset, text));
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  // The new text may differ in length from what it replaces: 1 to 3 of "abcd" replaced by "x"
  // gives "axd".
  field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}

}  // namespace ldfo
