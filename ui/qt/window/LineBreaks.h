#pragma once
// The line breaks of a text on its way into a control: the result box, or a one-line field.

#include <QString>

namespace ldfo {

// Every CR LF pair, every lone CR and every lone LF becomes one line break ("\n"), the form in
// which a Qt text document splits a plain text into its lines. Nothing else changes.
QString WithUnifiedLineBreaks(const QString& text);

// What a one-line field keeps of a text pasted or dropped into it: everything before its first
// line break (CR, LF, or Unicode's line or paragraph separator); the whole text when it has none.
// "8862,729\n" copied from a terminal or a spreadsheet cell comes in as "8862,729".
QString FirstLine(const QString& text);

}  // namespace ldfo
