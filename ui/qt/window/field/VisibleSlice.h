#pragma once
// The part of a field's text that is laid out and painted: the whole text when it is short,
// exactly as Qt's line edit lays out its line, else a slice of some two thousand characters
// around the caret and the line's left edge; and the horizontal scroll, moved as a line edit
// moves it, only as far as the caret must be seen.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPalette;

namespace ldfo {

class VisibleSlice {
 public:
  // Qt's line edit keeps its text 1 px from the contents' top and bottom and 2 px from their
  // left and right.
  static constexpr int kVerticalMargin = 1;
  static constexpr int kHorizontalMargin = 2;
  // A text up to this long is laid out whole; a longer one in a slice reaching this far either
  // side of the caret and of the left edge's character. A field shows at most some 85 px of
  // text, a dozen digits; a thousand characters is more than any screen's width of the
  // narrowest letters, and a layout shapes no more than a few times that.
  static constexpr int kWholeText = 2000;
  static constexpr int kSliceReach = 1000;

  // Lays the slice out for `text` with the caret at `caret` and an input method's `preedit`
  // text shown there in its formats (counted from its start), in `font`, in the text's
  // rectangle `clip` (where the line edit clips its text), placed by `alignment`.
  void Lay(const QString& text, int caret, const QString& preedit,
           const QList<QTextLayout::FormatRange>& preeditFormats, const QFont& font,
           const QRect& clip, Qt::Alignment alignment);
  // The text changed at `position`: `removed` characters went, `inserted` came. The scroll
  // keeps its character, the slice its characters.
  void TextChanged(int position, int removed, int inserted, int length);
  // A new text of `length` characters: a short one keeps the scroll, as a line edit keeps it.
  void NewText(int length);

  // Paints the laid-out slice: the text, the selection from `selectionStart` to
  // `selectionEnd` in the palette's highlight, and the caret at `caret` unless it is -1.
  void Draw(QPainter* painter, const QPalette& palette, int selectionStart, int selectionEnd,
            int caret, int caretWidth);
  // The text position nearest to x in the field, and the field's x of a text position.
  int PositionAt(int x, int length) const;
  int XOf(int position) const;
  // Where the caret at `caret` is drawn, with the few pixels around it that its paint touches.
  QRect CaretBox(int caret, int caretWidth) const;

  // The text's reading order from its first letters, as Qt's line edit takes it from the whole
  // text: a text whose first strong letter is Arabic or Hebrew reads right to left.
  static Qt::LayoutDirection ReadingOrder(const QString& text);

  // How many characters the last layout held.
  int laidOut() const { return static_cast<int>(shown_.size()); }

 private:
  // A text position's index in shown_, and the text position of an index in it.
  int Shown(int position) const;
  int Position(int shown) const;

  int start_ = 0;  // the text's index of the slice's first character
  QString shown_;  // as drawn: control characters as spaces, the preedit text inside
  // Where the preedit text stands in shown_, and how long it is: the text's positions after it
  // stand that much further on.
  int preeditAt_ = 0;
  int preeditLength_ = 0;
  QTextLayout layout_;
  QPoint topLeft_;  // where the layout is drawn
  QRect clip_;
  // The scroll between layouts: the slice it was taken in, the scroll in that slice's line (as
  // Qt's line edit keeps it in its whole line), and for a new slice, the text index at the
  // line's left edge and how far into that character the edge is.
  int from_ = 0;
  int to_ = 0;
  int scroll_ = 0;
  int origin_ = 0;
  int into_ = 0;
};

}  // namespace ldfo
