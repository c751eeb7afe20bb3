#include "ui/qt/window/field/VisibleSlice.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ldfo {

namespace {

// The characters that a line edit shows as spaces: control characters but Tab, and the line and
// paragraph separators (a field holds one line).
void ShowControlsAsSpaces(QString& text) {
  for (QChar& c : text)
    if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
      c = QChar(0x20);
}

}  // namespace

Qt::LayoutDirection VisibleSlice::ReadingOrder(const QString& text) {
  return QStringView(text).left(kWholeText * 2).isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

void VisibleSlice::Lay(const QString& text, int caret, const QString& preedit,
                       const QList<QTextLayout::FormatRange>& preeditFormats, const QFont& font,
                       const QRect& clip, Qt::Alignment alignment) {
  const int lineWidth = clip.width() - 2 * kHorizontalMargin;
  const int length = static_cast<int>(text.size());

  // The slice: the whole text when it is short. A longer text keeps the last slice while the
  // caret and the left edge stay well inside it, so that the scroll is kept in one line's
  // coordinates as a line edit keeps it; else a new one is cut around them, and the scroll
  // carried over by the character at the left edge.
  const bool whole = length <= kWholeText;
  int from = 0;
  int to = length;
  // Qt's line edit keeps its scroll across a new text; so does a whole text here.
  int hscroll = whole && from_ <= 0 ? scroll_ : INT_MIN;
  if (!whole) {
    const int origin = std::clamp(origin_, 0, length);
    const auto inside = [&](int position) {
      return (from_ == 0 || position >= from_ + kSliceReach / 2) &&
             (to_ == length || position <= to_ - kSliceReach / 2);
    };
    if (from_ >= 0 && to_ <= length && from_ < to_ && inside(caret) && inside(origin)) {
      from = from_;
      to = to_;
      hscroll = scroll_;
    } else {
      int anchor = origin;
      int into = into_;
      if (std::abs(caret - origin) > kSliceReach) {
        // A jump (End, Home, a long word): the caret comes to the right edge when it went
        // right, to the left edge when it went left, as a line edit scrolls.
        into = caret > origin ? -(lineWidth - 1) : 0;
        anchor = caret;
      }
      from = std::max(0, std::min(anchor, caret) - kSliceReach);
      to = std::min(length, std::max(anchor, caret) + kSliceReach);
      // A slice never parts a surrogate pair.
      if (from > 0 && text.at(from).isLowSurrogate()) --from;
      if (to < length && text.at(to).isLowSurrogate()) ++to;
      origin_ = anchor;
      into_ = into;
    }
  }
  start_ = from;
  shown_ = text.mid(from, to - from);
  ShowControlsAsSpaces(shown_);
  const int caretInSlice = caret - from;
  QList<QTextLayout::FormatRange> formats;
  preeditAt_ = caretInSlice;
  preeditLength_ = static_cast<int>(preedit.size());
  if (!preedit.isEmpty()) {
    shown_.insert(caretInSlice, preedit);
    for (QTextLayout::FormatRange format : preeditFormats) {
      format.start += caretInSlice;
      formats.append(format);
    }
  }
  layout_.clearLayout();
  layout_.setText(shown_);
  layout_.setFont(font);
  layout_.setFormats(formats);
  QTextOption option = layout_.textOption();
  option.setTextDirection(whole ? Qt::LayoutDirectionAuto : ReadingOrder(text));
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
  layout_.beginLayout();
  QTextLine line = layout_.createLine();
  layout_.endLayout();
  const int ascent = qRound(line.ascent());

  // The line's height and its place as Qt's line edit computes them: the text's own bounding
  // box (here the slice's), at least the font's height, centred in the contents.
  const QFontMetrics fm(font);
  const int fmHeight = std::max(fm.boundingRect(shown_).height(), fm.height());
  const Qt::Alignment va = QStyle::visualAlignment(ReadingOrder(text), alignment);
  int vscroll = 0;
  switch (va & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
      vscroll = clip.y() + clip.height() - fmHeight - kVerticalMargin;
      break;
    case Qt::AlignTop:
      vscroll = clip.y() + kVerticalMargin;
      break;
    default:
      vscroll = clip.y() + (clip.height() - fmHeight + 1) / 2;
      break;
  }
  const QRect lineRect(clip.x() + kHorizontalMargin, vscroll, lineWidth, fmHeight);

  const int cix = qRound(line.cursorToX(caretInSlice));
  const int widthUsed = qRound(line.naturalTextWidth()) + 1;
  if (hscroll == INT_MIN) hscroll = qRound(line.cursorToX(origin_ - from)) + into_;
  if (whole && widthUsed <= lineRect.width()) {
    switch (va & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
      case Qt::AlignRight:
        hscroll = widthUsed - lineRect.width() + 1;
        break;
      case Qt::AlignHCenter:
        hscroll = (widthUsed - lineRect.width()) / 2;
        break;
      default:
        hscroll = 0;
        break;
    }
  } else if (cix - hscroll >= lineRect.width()) {
    hscroll = cix - lineRect.width() + 1;
  } else if (cix - hscroll < 0 && hscroll < widthUsed) {
    hscroll = cix;
  } else if (to == length && widthUsed - hscroll < lineRect.width()) {
    // The text's end would leave the line's right part empty: it comes to the right edge.
    hscroll = widthUsed - lineRect.width() + 1;
  } else {
    hscroll = std::max(0, hscroll);
  }
  scroll_ = hscroll;
  from_ = from;
  to_ = to;
  const int edge = line.xToCursor(hscroll, QTextLine::CursorOnCharacter);
  origin_ = from + std::clamp(edge, 0, to - from);
  into_ = hscroll - qRound(line.cursorToX(edge));
  // The y offset keeps the baseline where the font puts it whatever the script.
  topLeft_ = lineRect.topLeft() - QPoint(hscroll, ascent - fm.ascent());
  clip_ = clip;
}

void VisibleSlice::TextChanged(int position, int removed, int inserted, int length) {
  const int removedEnd = position + removed;
  const int delta = inserted - removed;
  if (removedEnd <= origin_)
    origin_ += delta;
  else if (position < origin_)
    origin_ = position;
  // A change across the slice's start, or one that makes it much longer (a paste), has a new
  // one cut.
  if (from_ < 0) return;
  if (removedEnd <= from_) {
    from_ += delta;
    to_ += delta;
  } else if (position < from_ || removedEnd > to_) {
    from_ = to_ = -1;
  } else {
    to_ += delta;
    if (to_ - from_ > 3 * kSliceReach && length > kWholeText) from_ = to_ = -1;
  }
}

void VisibleSlice::NewText(int length) {
  origin_ = into_ = 0;
  if (from_ != 0 || length > kWholeText) from_ = to_ = -1;
}

void VisibleSlice::Draw(QPainter* painter, const QPalette& palette, int selectionStart,
                        int selectionEnd, int caret, int caretWidth) {
  painter->setClipRect(clip_);
  painter->setPen(palette.text().color());
  QList<QTextLayout::FormatRange> selections;
  const int from = Shown(selectionStart);
  const int to = Shown(selectionEnd);
  if (from < to) {
    QTextLayout::FormatRange range;
    range.start = from;
    range.length = to - from;
    range.format.setBackground(palette.brush(QPalette::Highlight));
    range.format.setForeground(palette.brush(QPalette::HighlightedText));
    selections.append(range);
  }
  layout_.draw(painter, topLeft_, selections, clip_);
  if (caret != -1) layout_.drawCursor(painter, topLeft_, caret - start_, caretWidth);
}

int VisibleSlice::PositionAt(int x, int length) const {
  const QTextLine line = layout_.lineAt(0);
  const int shown = line.xToCursor(x - topLeft_.x(), QTextLine::CursorBetweenCharacters);
  return std::clamp(Position(shown), 0, length);
}

int VisibleSlice::XOf(int position) const {
  const QTextLine line = layout_.lineAt(0);
  return topLeft_.x() + qRound(line.cursorToX(Shown(position)));
}

int VisibleSlice::Shown(int position) const {
  const int inSlice = position - start_;
  return std::clamp(inSlice > preeditAt_ ? inSlice + preeditLength_ : inSlice, 0, laidOut());
}

int VisibleSlice::Position(int shown) const {
  // A point inside the preedit text is the caret's place, where it goes in.
  if (shown > preeditAt_ + preeditLength_) return start_ + shown - preeditLength_;
  return start_ + std::min(shown, preeditAt_);
}

QRect VisibleSlice::CaretBox(int caret, int caretWidth) const {
  const QTextLine line = layout_.lineAt(0);
  return QRect(XOf(caret) - 5, topLeft_.y(), caretWidth + 9, qRound(line.height()) + 1);
}

}  // namespace ldfo
