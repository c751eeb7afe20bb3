#pragma once
// A question a screen reader asks of a text that Qt's own boundary rules never answer: the word
// or the sentence at the text's very end. Qt's rule steps past the end and looks for the next
// boundary for ever, freezing the program under a screen reader that asks at a caret after the
// last character (of a field, or of an error box's message). Nothing starts there: the answer
// is an empty text at the end.

#include <QAccessible>

namespace ldfo {

inline bool AsksAtTheVeryEnd(int offset, int length, QAccessible::TextBoundaryType boundary) {
  return offset == length &&
         (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary);
}

}  // namespace ldfo
