/*
 * Keeps a line's text, caret and anchor in step through edits, moves and Undo. An edit takes its
 * range from the selection or the caret and goes to one method, which files it in a step and
 * applies it; Undo and Redo replay steps through the same applying method. The first done_ steps
 * are those Undo can take back, the rest those Redo can put again. Each change of the text is also
 * queued until takeChanges() collects it, so the queue grows until a caller does.
 */
#include "ui/qt/window/field/FieldText.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>

namespace ldfo {

namespace {

// The punctuation at which Ctrl+Left and Ctrl+Right stop as at the end of a word, the set that
// Qt's line edit uses, so that "8862,729" is three stops: "8862", ",", "729".
bool IsWordSeparator(QChar c) {
  switch (c.unicode()) {
    case u'.':
    case u',':
    case u'?':
    case u'!':
    case u'@':
    case u'#':
    case u'$':
    case u':':
    case u';':
    case u'-':
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'(':
    case u')':
    case u'{':
    case u'}':
    case u'=':
    case u'/':
    case u'+':
    case u'%':
    case u'&':
    case u'^':
    case u'*':
    case u'\'':
    case u'"':
    case u'`':
    case u'~':
    case u'|':
    case u'\\':
      return true;
    default:
      return false;
  }
}

}  // namespace

QString FieldText::selectedText() const {
  return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

void FieldText::setText(const QString& text) {
  // Recorded for takeChanges() only, not as a step: the old steps' positions refer to the old
  // text, so they are dropped with it.
  changes_.push_back(Change{0, std::exchange(text_, text), text});
  caret_ = anchor_ = size();
  steps_.clear();
  done_ = 0;
  separated_ = true;
}

void FieldText::moveCaret(int position, bool keepAnchor) {
  position = std::clamp(position, 0, size());
  // Compared after clamping: a move that leaves the caret where it is, such as one past the end
  // from the end, does not break the typing run.
  if (position != caret_) separated_ = true;
  caret_ = position;
  if (!keepAnchor) anchor_ = caret_;
}

void FieldText::select(int anchor, int caret) {
  anchor_ = std::clamp(anchor, 0, size());
  moveCaret(caret, true);
}

void FieldText::selectAll() { select(0, size()); }

void FieldText::insert(const QString& text) {
  if (hasSelection()) {
    // An empty text still takes the selection away.
    Edit(Kind::Insert, selectionStart(), selectionEnd() - selectionStart(), text, true);
  } else if (!text.isEmpty()) {
    Edit(Kind::Insert, caret_, 0, text, false);
  }
}

void FieldText::backspace() {
  if (hasSelection()) {
    Edit(Kind::Backspace, selectionStart(), selectionEnd() - selectionStart(), {}, true);
    return;
  }
  if (caret_ == 0) return;
  // One character: a surrogate pair goes whole, a combining mark alone.
  int from = caret_ - 1;
  if (from > 0 && text_.at(from).isLowSurrogate() && text_.at(from - 1).isHighSurrogate()) --from;
  Edit(Kind::Backspace, from, caret_ - from, {}, false);
}

void FieldText::del() {
  if (hasSelection()) {
    removeSelection();
    return;
  }
  if (caret_ >= size()) return;
  Edit(Kind::Delete, caret_, nextCluster(caret_) - caret_, {}, false);
}

void FieldText::removeSelection() {
  if (hasSelection())
    Edit(Kind::Delete, selectionStart(), selectionEnd() - selectionStart(), {}, true);
}

int FieldText::nextCluster(int position) const {
  if (position >= size()) return size();
  position = std::max(position, 0);
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text_.mid(position, kClusterReach));
  const qsizetype next = clusters.toNextBoundary();
  // Moves on by at least one, so a walk by clusters cannot stall before the end.
  return position + static_cast<int>(next > 0 ? next : 1);
}

int FieldText::previousCluster(int position) const {
  if (position <= 0) return 0;
  position = std::min(position, size());
  const int from = std::max(0, position - kClusterReach);
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text_.mid(from, position - from));
  clusters.toEnd();
  const qsizetype previous = clusters.toPreviousBoundary();
  return previous >= 0 ? from + static_cast<int>(previous) : position - 1;
}

// Both walks go as far as the word and the spaces they pass, and no further.
int FieldText::nextWord(int position) const {
  const int length = size();
  if (position < 0 || position >= length) return position;
  const auto space = [this](int i) { return text_.at(i).isSpace(); };
  const auto separator = [this](int i) { return IsWordSeparator(text_.at(i)); };
  // A run of separators is one stop. In "8862,729 5" the first stops from 0 are 4, 5 and 9, the
  // last one past the space.
  if (separator(position)) {
    ++position;
    while (position < length && separator(position)) ++position;
  } else {
    while (position < length && !space(position) && !separator(position)) ++position;
  }
  while (position < length && space(position)) ++position;
  return position;
}

int FieldText::previousWord(int position) const {
  if (position <= 0 || position > size()) return position;
  const auto space = [this](int i) { return text_.at(i).isSpace(); };
  const auto separator = [this](int i) { return IsWordSeparator(text_.at(i)); };
  while (position > 0 && space(position - 1)) --position;
  if (position > 0 && separator(position - 1)) {
    --position;
    while (position > 0 && separator(position - 1)) --position;
  } else {
    while (position > 0 && !space(position - 1) && !separator(position - 1)) --position;
  }
  return position;
}

void FieldText::selectWordAt(int position) {
  // Starting one past the clicked character makes its own word the one found: in "ab cd", position
  // 3 searches back from 4 to 3 and selects "cd", where a search from 3 would find "ab".
  const int next = std::min(position + 1, size());
  const int start = previousWord(next);
  moveCaret(start, false);
  int end = nextWord(start);
  while (end > position && end > 0 && text_.at(end - 1).isSpace()) --end;
  moveCaret(end, true);
}

void FieldText::undo() {
  if (!canUndo()) return;
  const Step& step = steps_[--done_];
  // Newest first, since each edit's position refers to the text its predecessors left; swapping
  // removed and inserted turns an edit round.
  for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
    Apply(Change{edit->position, edit->inserted, edit->removed});
  caret_ = step.caretBefore;
  anchor_ = step.anchorBefore;
  separated_ = true;
}

void FieldText::redo() {
  if (!canRedo()) return;
  const Step& step = steps_[done_++];
  for (const Change& edit : step.edits) Apply(edit);
  caret_ = anchor_ = step.caretAfter;
  separated_ = true;
}

void FieldText::Edit(Kind kind, int position, int removedLength, const QString& inserted,
                     bool takesSelection) {
  Change change{position, text_.mid(position, removedLength), inserted};
  // An edit after Undo forgets what Redo could have put back.
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  // With "ab" selected, Delete opens a step marked selectionOnly; typing "x" joins it and makes it
  // an Insert step, "y" joins as the same kind, and one Undo brings "ab" back, selected.
  const bool joins = !separated_ && !takesSelection && !steps_.empty() &&
                     (steps_.back().kind == kind || steps_.back().selectionOnly);
  if (!joins)
    steps_.push_back(Step{kind, takesSelection && inserted.isEmpty(), {}, anchor_, caret_, 0});
  Step& step = steps_.back();
  step.kind = kind;
  if (joins) step.selectionOnly = false;
  step.edits.push_back(change);
  done_ = steps_.size();
  Apply(change);
  // Set directly, not by moveCaret(), which would set separated_ along the way; the run is kept
  // open for the next edit.
  caret_ = anchor_ = position + static_cast<int>(inserted.size());
  step.caretAfter = caret_;
  separated_ = false;
}

void FieldText::Apply(const Change& change) {
  // The text at the position must be what removed holds, as only its length is used here.
  text_.replace(change.position, change.removed.size(), change.inserted);
  changes_.push_back(change);
}

}  // namespace ldfo
