#pragma once
// The line breaks of a text on its way into the result box.

#include <string>
#include <string_view>

namespace ldfo::win32 {

// Every CR LF pair, every lone CR and every lone LF becomes one CR LF pair, the line break a
// Windows multi-line edit control shows. Nothing else changes.
std::wstring WithCrLfLineBreaks(std::wstring_view text);

}  // namespace ldfo::win32
