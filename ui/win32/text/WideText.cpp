#include "ui/win32/text/WideText.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace ldfo::win32 {

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  // A field may hold more than an int counts only in theory; the conversion works in pieces of
  // at most INT_MAX / 4 units so that neither count can overflow.
  constexpr std::size_t kPiece = INT_MAX / 4;
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t size = std::min(kPiece, text.size() - at);
    // Never split a surrogate pair between two pieces.
    if (at + size < text.size() && size > 1 && text[at + size - 1] >= 0xD800 &&
        text[at + size - 1] <= 0xDBFF)
      --size;
    const wchar_t* piece = text.data() + at;
    const int units = static_cast<int>(size);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, piece, units, nullptr, 0, nullptr, nullptr);
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, piece, units, out.data() + start, bytes, nullptr, nullptr);
    at += size;
  }
  return out;
}

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  constexpr std::size_t kPiece = INT_MAX / 4;
  std::wstring out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t size = std::min(kPiece, text.size() - at);
    // Cut before a character's continuation bytes, never inside a character.
    while (at + size < text.size() && size > 1 &&
           (static_cast<unsigned char>(text[at + size]) & 0xC0) == 0x80)
      --size;
    const char* piece = text.data() + at;
    const int bytes = static_cast<int>(size);
    const int units = MultiByteToWideChar(CP_UTF8, 0, piece, bytes, nullptr, 0);
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(units));
    MultiByteToWideChar(CP_UTF8, 0, piece, bytes, out.data() + start, units);
    at += size;
  }
  return out;
}

std::wstring WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace ldfo::win32
