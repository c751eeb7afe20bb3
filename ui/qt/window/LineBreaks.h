#pragma once
// The line breaks of a text on its way into the result box.

#include <QString>

namespace ldfo {

// Every CR LF pair, every lone CR and every lone LF becomes one line break ("\n"), the form in
// which a Qt text document splits a plain text into its lines. Nothing else changes.
QString WithUnifiedLineBreaks(const QString& text);

}  // namespace ldfo
