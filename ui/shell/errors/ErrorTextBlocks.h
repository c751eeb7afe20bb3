#pragma once
// An error text cut into display blocks, and the way back from a block position to the text.
//
// A message can hold a whole field's text, megabytes of it. Qt's text views lay out only the
// blocks on screen, but a block is laid out whole: one block of megabytes takes seconds before
// the box can appear. So a line longer than a block is shown as several blocks, cut where a line
// may break (after a space, for instance), else between two characters, never inside one. The
// cuts exist on screen only: what the user selects and copies maps back to the text itself.

#include <QString>
#include <vector>

namespace ldfo {

class ErrorTextBlocks {
 public:
  // The largest block, in UTF-16 units, except where a single character is longer: a few
  // thousand characters lay out in well under a millisecond, and screenfuls of them fit the box.
  static constexpr qsizetype MaximumBlock = 4096;

  ErrorTextBlocks(const QString& text, qsizetype maximumBlock = MaximumBlock);

  const QString& Text() const { return text_; }
  // The text as the view holds it: the blocks separated by "\n". Every line break of the text
  // (CR LF, CR, LF, U+2029) is one "\n" here; the characters a text view would read as its own
  // frame and object markers are shown as U+FFFD. Every other character stands as it is.
  const QString& Display() const { return display_; }
  // The position in Text() of the position p (0 to Display().size()) in Display().
  qsizetype TextPosition(qsizetype p) const;
  // The part of Text() that the display range [from, to) shows, line breaks included.
  QString TextOf(qsizetype from, qsizetype to) const;

 private:
  struct Run {
    qsizetype display;  // where a run of characters shown one for one starts in Display()
    qsizetype text;     // and in Text()
  };
  void AddLine(qsizetype begin, qsizetype end, qsizetype maximumBlock);
  void AddRun(qsizetype begin, qsizetype end);

  QString text_;
  QString display_;
  std::vector<Run> runs_;
};

}  // namespace ldfo
