#include "ui/shell/errors/ErrorText.h"

#include <QMimeData>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "ui/shell/errors/QuotedValue.h"

namespace ldfo {

ErrorText::ErrorText(const QString& text, QWidget* parent)
    : QPlainTextEdit(parent), blocks_(text, ErrorTextBlocks::MaximumBlock, QuotedValue(text)) {
  // It reads like the text of a message box: no frame, the window's own background, no caret.
  setFrameShape(QFrame::NoFrame);
  QPalette colours = palette();
  colours.setBrush(QPalette::Base, colours.brush(QPalette::Window));
  setPalette(colours);
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Tab reaches it from the OK button, so that the keyboard alone can select and copy.
  setFocusPolicy(Qt::StrongFocus);
  setTabChangesFocus(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setPlainText(blocks_.Display());
}

QString ErrorText::SelectedText() const {
  const QTextCursor cursor = textCursor();
  return blocks_.TextOf(cursor.selectionStart(), cursor.selectionEnd());
}

void ErrorText::SetPreferredSize(QSize size) {
  preferredSize_ = size;
  updateGeometry();
}

QSize ErrorText::sizeHint() const {
  return preferredSize_.isValid() ? preferredSize_ : QPlainTextEdit::sizeHint();
}

QSize ErrorText::minimumSizeHint() const {
  return preferredSize_.isValid() ? preferredSize_ : QPlainTextEdit::minimumSizeHint();
}

QMimeData* ErrorText::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(SelectedText());
  return data;
}

}  // namespace ldfo
