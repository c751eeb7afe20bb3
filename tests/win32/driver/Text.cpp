/*
 * Converts between UTF-8 and UTF-16 in two calls each, one to count and one to fill, and escapes
 * line breaks for the report. Lengths are passed explicitly, so the views need no terminating
 * null.
 */
#include "tests/win32/driver/Text.h"

#include <windows.h>

namespace ldfo::driver {

std::wstring Widen(std::string_view utf8) {
  // The conversion call fails on a length of 0, so empty text returns early.
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(),
                      n, nullptr, nullptr);
  return narrow;
}

std::string Visible(std::string_view utf8) {
  std::string shown;
  // Going byte by byte is enough: no multi-byte UTF-8 character contains these two values.
  for (char c : utf8) {
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else
      shown += c;
  }
  return shown;
}

}  // namespace ldfo::driver
