#pragma once
// How screen readers read the text of an error box: the message itself, to the character.
//
// The view holds the message cut into display blocks (see ErrorTextBlocks); read through Qt's
// own interface for a plain text view, a long message would gain a line break at every cut.
// This interface gives the text as the message has it and turns every position it hands out or
// takes in between the message and the view.

#include <QAccessibleWidget>

namespace ldfo {

class ErrorText;

class ErrorTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ErrorTextAccessible(ErrorText* view);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;

  // Positions are in UTF-16 units of the message, as everywhere in Qt's accessibility.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  // endOffset -1 stands for the end of the message.
  QString text(int startOffset, int endOffset) const override;
  using QAccessibleWidget::text;
  int characterCount() const override;
  // Qt's own boundary rules, but for the word or the sentence at the message's very end, which
  // they never answer: nothing is there.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  // In screen coordinates; an empty rectangle for a position outside the message.
  QRect characterRect(int offset) const override;
  // -1 for a point outside the view.
  int offsetAtPoint(const QPoint& point) const override;
  // Scrolls the part into view, with the caret at its start.
  void scrollToSubstring(int startIndex, int endIndex) override;
  // The message has no attributes of its own: one run over the whole of it.
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  ErrorText* View() const;
  int ToText(qsizetype displayPosition) const;
  int ToDisplay(int textPosition) const;
  void Select(int startOffset, int endOffset);
};

}  // namespace ldfo
