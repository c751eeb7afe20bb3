#pragma once
// Windows takes and gives text as UTF-16; the calculation core reads and writes UTF-8. The two
// meet here, at the edge of every call, and nowhere else.

#include <windows.h>

#include <string>
#include <string_view>

namespace ldfo::win32 {

// A lone surrogate, which no UTF-8 text can hold, becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);
// Bytes that are not UTF-8 become U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

// A window's whole text, however long.
std::wstring WindowText(HWND window);

}  // namespace ldfo::win32
