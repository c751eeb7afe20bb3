#include "ui/qt/shell/errors/ErrorText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "ui/qt/shell/errors/ErrorBoxAccessible.h"
#include "ui/qt/shell/errors/QuotedValue.h"

namespace ldfo {

ErrorText::ErrorText(const QString& text, QWidget* parent)
    : QPlainTextEdit(parent), blocks_(text, ErrorTextBlocks::MaximumBlock, QuotedValue(text)) {
  // Before the text goes in: filling the view already asks for its accessible interface, which
  // Qt then keeps for the life of the view.
  InstallErrorBoxAccessibility();
  // It reads like the text of a message box: no frame, the window's own background, no caret.
  setFrameShape(QFrame::NoFrame);
  QPalette colours = palette();
  colours.setBrush(QPalette::Base, colours.brush(QPalette::Window));
  setPalette(colours);
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Only a click gives it the focus, to select with the mouse and copy; Tab stays on OK, the one
  // thing to do in the box, and from the text Tab goes back to OK.
  setFocusPolicy(Qt::ClickFocus);
  setTabChangesFocus(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setPlainText(blocks_.TakeDisplay());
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

void ErrorText::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) && !textCursor().hasSelection()) {
    event->ignore();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

}  // namespace ldfo
