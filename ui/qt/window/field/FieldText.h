#pragma once
// What a one-line field holds, without the widget: its text, the caret and the selection's
// anchor, the editing steps that typing, Backspace, Delete and the word moves take, and Undo.
// Every step looks only at the characters around the caret, so that a field holding megabytes
// answers a key as quickly as one holding a number.

#include <QString>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ldfo {

class FieldText {
 public:
  // One change of the text: `removed` taken away at `position`, then `inserted` put there.
  struct Change {
    int position = 0;
    QString removed;
    QString inserted;
  };

  const QString& text() const { return text_; }
  int size() const { return static_cast<int>(text_.size()); }
  int caret() const { return caret_; }
  int anchor() const { return anchor_; }
  int selectionStart() const { return std::min(anchor_, caret_); }
  int selectionEnd() const { return std::max(anchor_, caret_); }
  bool hasSelection() const { return anchor_ != caret_; }
  QString selectedText() const;

  // The whole text replaced: the caret at its end, nothing selected, no Undo back to before.
  void setText(const QString& text);
  // The caret moved to `position` (clamped to the text); the anchor stays with `keepAnchor`,
  // else it follows the caret.
  void moveCaret(int position, bool keepAnchor);
  // The selection from `anchor` to `caret` (both clamped); the caret ends at the second.
  void select(int anchor, int caret);
  void selectAll();
  void deselect() { anchor_ = caret_; }

  // Replaces the selection, or inserts at the caret; the caret ends after what came in.
  void insert(const QString& text);
  // Backspace takes the selection, or the character (a surrogate pair whole) before the caret.
  void backspace();
  // Delete takes the selection, or the character cluster after the caret.
  void del();
  // Takes the selection away, if there is one, as Delete does.
  void removeSelection();

  // Where the caret goes from `position` by Left or Right (a whole character cluster), by
  // Ctrl+Left or Ctrl+Right (a word and the spaces after it), in the text's logical order.
  int nextCluster(int position) const;
  int previousCluster(int position) const;
  int nextWord(int position) const;
  int previousWord(int position) const;
  // The word a double click at `position` selects: from its start to its end without the
  // spaces that follow it.
  void selectWordAt(int position);

  // Undo takes back the last run of one kind of edit (typing, Backspace, Delete) that no move of
  // the caret interrupted; Redo puts it again.
  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  void undo();
  void redo();

  // The changes made since the last call, in order, for those who report them (screen readers).
  std::vector<Change> takeChanges() { return std::exchange(changes_, {}); }

  // How far a cluster or a word is looked for around the caret: far more than any real
  // cluster of combining marks or emoji, and still nothing to scan in a megabyte text.
  static constexpr int kClusterReach = 256;

 private:
  enum class Kind { Insert, Backspace, Delete };
  struct Step {
    Kind kind;
    // Began by taking a selection away with Backspace, Delete or Cut and nothing else yet: the
    // next edit of any kind joins it.
    bool selectionOnly = false;
    std::vector<Change> edits;
    int anchorBefore = 0;
    int caretBefore = 0;
    int caretAfter = 0;
  };

  // Applies one change and records it for Undo as part of an edit of `kind`.
  void Edit(Kind kind, int position, int removedLength, const QString& inserted,
            bool takesSelection);
  void Apply(const Change& change);

  QString text_;
  int caret_ = 0;
  int anchor_ = 0;
  std::vector<Step> steps_;
  std::size_t done_ = 0;
  // A move of the caret since the last edit: the next edit starts a new Undo step.
  bool separated_ = true;
  std::vector<Change> changes_;
};

}  // namespace ldfo
