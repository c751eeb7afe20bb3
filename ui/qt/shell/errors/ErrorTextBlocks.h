#pragma once
// An error text cut into display blocks, and the way back from a block position to the text.
//
// A message can hold a whole field's text, megabytes of it. Qt's text views lay out only the
// blocks on screen, but a block is laid out whole: one block of megabytes takes seconds before
// the box can appear. So a line longer than a block is shown as several blocks, cut where a line
// may break (after a space, for instance), else between two characters, never inside one. The
// cuts exist on screen only: what the user selects and copies maps back to the text itself.
//
// A right-to-left value quoted in a left-to-right sentence (an Arabic or Hebrew text typed into
// a field) would otherwise decide the reading order of the whole line and turn the sentence
// around. On screen the value stands between the Unicode isolates FSI and PDI: it reads in its
// own direction and the sentence around it in the sentence's. Like the cuts, they exist on screen
// only.

#include <QString>
#include <vector>

namespace ldfo {

// A part of a text: [begin, end), in UTF-16 units.
struct TextSpan {
  qsizetype begin = 0;
  qsizetype end = 0;
};

class ErrorTextBlocks {
 public:
  // The largest block, in UTF-16 units, except where a single character is longer: a few
  // thousand characters lay out in well under a millisecond, and screenfuls of them fit the box.
  static constexpr qsizetype MaximumBlock = 4096;

  // isolated: the part of the text that is shown as an isolate of its own, when it holds a
  // right-to-left letter or an explicit direction mark (a value of only left-to-right letters,
  // digits and punctuation reads the same either way, and is shown as it is).
  ErrorTextBlocks(const QString& text, qsizetype maximumBlock = MaximumBlock,
                  TextSpan isolated = {});

  const QString& Text() const { return text_; }
  // The text as the view holds it: the blocks separated by "\n". Every line break of the text
  // (CR LF, CR, LF, U+2029) is one "\n" here; the characters a text view would read as its own
  // frame and object markers are shown as U+FFFD. The isolated part is opened by FSI (U+2068)
  // and closed by PDI (U+2069), again on each display block it spans, since an isolate ends
  // with its block. Every other character stands as it is.
  const QString& Display() const { return display_; }
  // Hands Display() over to the view that shows it, which keeps its own copy: a text of
  // megabytes is then held twice, not three times. Display() is empty afterwards; positions in
  // it still map to the text.
  QString TakeDisplay();
  // The position in Text() of the position p (0 to the display's size) in the display.
  qsizetype TextPosition(qsizetype p) const;
  // The position in Display() of the position t (0 to Text().size()) in Text(): a position
  // inside a line break of the text (between CR and LF) is the start of its "\n".
  qsizetype DisplayPosition(qsizetype t) const;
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
  TextSpan isolated_;
  QString display_;
  qsizetype displaySize_ = 0;
  std::vector<Run> runs_;
};

}  // namespace ldfo
