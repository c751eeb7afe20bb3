#include "ui/qt/shell/errors/ErrorTextBlocks.h"

#include <QList>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>

namespace ldfo {

namespace {

bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

// Characters a text view does not show as text: U+FDD0 and U+FDD1 mark the start and end of a
// frame in Qt's documents and U+FFFC stands for an embedded object.
bool IsViewMarker(QChar c) {
  return c == QChar(0xFDD0) || c == QChar(0xFDD1) || c == QChar::ObjectReplacementCharacter;
}

// The last boundary of the given kind at or before `limit` in `window`, or 0 when there is none
// after the window's start. The window holds one character beyond `limit`, so a boundary at
// `limit` is one of the whole text, not merely the window's end.
qsizetype LastBoundary(QTextBoundaryFinder::BoundaryType type, const QChar* window,
                       qsizetype limit) {
  QTextBoundaryFinder finder(type, window, limit + 1);
  finder.setPosition(limit + 1);
  const qsizetype boundary = finder.toPreviousBoundary();
  return boundary > 0 ? boundary : 0;
}

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

// Characters that can change the reading order of what stands around them: right-to-left
// letters and the explicit direction marks.
bool SetsDirection(char32_t c) {
  switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
      return true;
    default:
      return false;
  }
}

}  // namespace

ErrorTextBlocks::ErrorTextBlocks(const QString& text, qsizetype maximumBlock, TextSpan isolated)
    : text_(text) {
  isolated.begin = std::clamp<qsizetype>(isolated.begin, 0, text_.size());
  isolated.end = std::clamp<qsizetype>(isolated.end, isolated.begin, text_.size());
  // Read by code point: the halves of a surrogate pair have no direction of their own.
  const QStringView part = QStringView(text_).sliced(isolated.begin, isolated.end - isolated.begin);
  const QList<uint> characters = part.toUcs4();
  if (std::any_of(characters.begin(), characters.end(), SetsDirection)) isolated_ = isolated;
  maximumBlock = std::max<qsizetype>(maximumBlock, 2);
  // A "\n" per cut, and the isolate's two marks on each block it spans.
  const qsizetype blocks = text_.size() / maximumBlock + 1;
  display_.reserve(text_.size() + 3 * blocks);
  qsizetype lineStart = 0;
  qsizetype i = 0;
  while (i < text_.size()) {
    const QChar c = text_.at(i);
    if (!IsLineBreak(c)) {
      ++i;
      continue;
    }
    AddLine(lineStart, i, maximumBlock);
    display_ += u'\n';
    const bool crlf = c == u'\r' && i + 1 < text_.size() && text_.at(i + 1) == u'\n';
    i += crlf ? 2 : 1;
    lineStart = i;
  }
  AddLine(lineStart, text_.size(), maximumBlock);
  displaySize_ = display_.size();
}

QString ErrorTextBlocks::TakeDisplay() { return std::exchange(display_, QString()); }

void ErrorTextBlocks::AddLine(qsizetype begin, qsizetype end, qsizetype maximumBlock) {
  while (end - begin > maximumBlock) {
    const QChar* window = text_.constData() + begin;
    // A cut where the line may break anyway looks like ordinary wrapping, but only if it leaves
    // the block at least half full; otherwise the blocks would multiply.
    qsizetype cut = LastBoundary(QTextBoundaryFinder::Line, window, maximumBlock);
    if (cut <= maximumBlock / 2)
      cut = LastBoundary(QTextBoundaryFinder::Grapheme, window, maximumBlock);
    if (cut == 0) {
      // One character longer than a block (a base with thousands of combining marks): cut
      // between code points at least, never between the two halves of a surrogate pair.
      cut = maximumBlock;
      if (window[cut - 1].isHighSurrogate() && window[cut].isLowSurrogate()) --cut;
    }
    AddRun(begin, begin + cut);
    display_ += u'\n';
    begin += cut;
  }
  AddRun(begin, end);
}

void ErrorTextBlocks::AddRun(qsizetype begin, qsizetype end) {
  const qsizetype from = isolated_.begin;
  const qsizetype to = isolated_.end;
  // A run that goes on with the isolated part after a line break or a cut opens it again.
  if (begin > from && begin < to) {
    runs_.push_back({display_.size(), begin});
    display_ += kFirstStrongIsolate;
  }
  runs_.push_back({display_.size(), begin});
  for (qsizetype i = begin; i < end; ++i) {
    // The marks stand between characters; the runs after them start one place further on in
    // the display, at the same place in the text.
    if (i == from && from < to) {
      display_ += kFirstStrongIsolate;
      runs_.push_back({display_.size(), i});
    }
    if (i == to && i > begin) {
      display_ += kPopDirectionalIsolate;
      runs_.push_back({display_.size(), i});
    }
    const QChar c = text_.at(i);
    display_ += IsViewMarker(c) ? QChar(QChar::ReplacementCharacter) : c;
  }
  // The part ends with the run, or goes on past the run's line break or cut.
  if (from < to && end > from && end <= to) {
    display_ += kPopDirectionalIsolate;
    runs_.push_back({display_.size(), end});
  }
}

qsizetype ErrorTextBlocks::TextPosition(qsizetype p) const {
  p = std::clamp<qsizetype>(p, 0, displaySize_);
  // The last run that starts at or before p; a position on a block's closing "\n" belongs to
  // the end of the run before it, that is, to the start of the line break in the text.
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), p,
                                      [](qsizetype q, const Run& run) { return q < run.display; });
  const Run& run = *std::prev(after);
  return run.text + (p - run.display);
}

qsizetype ErrorTextBlocks::DisplayPosition(qsizetype t) const {
  t = std::clamp<qsizetype>(t, 0, text_.size());
  // The last run that starts at or before t; where runs start at the same place in the text,
  // the one after the marks between them.
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), t,
                                      [](qsizetype q, const Run& run) { return q < run.text; });
  const Run& run = *std::prev(after);
  // Between one run and the next the display holds one character of its own: the "\n" of a
  // line break or a cut, or an isolate's mark. So a run shows as many characters as the text
  // has up to the next run, or, before a line break, as the display has up to its "\n".
  const qsizetype shown = after == runs_.end()
                              ? displaySize_ - run.display
                              : std::min(after->text - run.text, after->display - run.display - 1);
  return run.display + std::min(t - run.text, shown);
}

QString ErrorTextBlocks::TextOf(qsizetype from, qsizetype to) const {
  if (to < from) std::swap(from, to);
  const qsizetype begin = TextPosition(from);
  return text_.mid(begin, TextPosition(to) - begin);
}

}  // namespace ldfo
