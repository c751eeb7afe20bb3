#include "ui/qt/window/ResultBox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <utility>

#include "ui/qt/window/LineBreaks.h"

namespace ldfo {

namespace {

// Space between the sunken frame and the text. The box is 81 px high and must show four lines of
// the 15-px font (4 x 17 px in Liberation Sans, 4 x 18 = 72 px where a font rounds its line up to
// 18 px) inside a frame of up to 2 px a side: 81 - 2 x 2 - 72 = 5 px are left, so the margin may
// take at most 2 px above and below. Qt's default of 4 px would hide the fourth line.
constexpr qreal kTextMargin = 2;

}  // namespace

ResultBox::ResultBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setReadOnly(true);
  // Read-only in Qt also takes the caret and keyboard selection away; the user may still move
  // the caret with the arrow keys and select with Shift, to copy the result.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // No input method composes into the box.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setUndoRedoEnabled(false);
  setAcceptDrops(false);
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);

  document()->setDocumentMargin(kTextMargin);
  // Every line centred; a line wider than the box breaks at a space, and a word wider than the
  // box breaks anywhere rather than run out of sight.
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document()->setDefaultTextOption(option);
}

QString ResultBox::Lines() const {
  QString lines;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) lines += u'\n';
    lines += block.text();
  }
  return lines;
}

QString ResultBox::Text() const {
  QString text = Lines();
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

void ResultBox::SetText(const QString& text) {
  const QString lines = WithUnifiedLineBreaks(text);
  if (lines == Lines()) return;
  kept_ = QTextCursor();
  setPlainText(lines);
}

bool ResultBox::canInsertFromMimeData(const QMimeData*) const { return false; }

void ResultBox::insertFromMimeData(const QMimeData*) {}

void ResultBox::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void ResultBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void ResultBox::HideSelection() {
  QTextCursor caret = textCursor();
  if (!caret.hasSelection()) return;
  caret.clearSelection();
  setTextCursor(caret);
}

void ResultBox::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  // The context menu's Copy needs the selection where it is.
  if (event->reason() == Qt::PopupFocusReason) return;
  // Kept for the focus's return, whether it went to another window or to another control.
  kept_ = textCursor();
  HideSelection();
}

void ResultBox::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  const QTextCursor kept = std::exchange(kept_, QTextCursor());
  // A click places the caret where it points; every other return gives the selection back.
  if (event->reason() != Qt::MouseFocusReason && !kept.isNull()) setTextCursor(kept);
}

}  // namespace ldfo
