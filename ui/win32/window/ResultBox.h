#pragma once
// The result box: a read-only, multi-line Windows edit control.

#include <windows.h>

#include <string_view>

namespace ldfo::win32 {

// Puts `text` into the box with its line breaks made CR LF. When that is the text the box holds
// already, the box is left untouched: no repaint, and the caret and the selection stay.
void SetResultText(HWND box, std::wstring_view text);

}  // namespace ldfo::win32
