/*
 * Converts in two calls each time: the first, without an output buffer, returns the length, and
 * the second fills a string of that size.
 */
#include "batch/platform/Win32Text.h"

#include <windows.h>

#include <climits>

namespace ldfo::batch::platform {

std::wstring Wide(std::string_view utf8) {
  std::wstring wide;
  // In pieces below INT_MAX bytes, each cut where no character is split.
  while (!utf8.empty()) {
    std::size_t take = utf8.size() < (std::size_t{1} << 30) ? utf8.size() : std::size_t{1} << 30;
    // A 10xxxxxx byte continues a character, so the cut moves back to where that character starts:
    // one beginning at 2^30 - 1 lowers take from 2^30 to 2^30 - 1.
    while (take < utf8.size() && take > 0 && (static_cast<unsigned char>(utf8[take]) & 0xC0) == 0x80)
      --take;
    const int in = static_cast<int>(take);
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, nullptr, 0);
    const std::size_t start = wide.size();
    wide.resize(start + static_cast<std::size_t>(n));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, wide.data() + start, n);
    utf8.remove_prefix(take);
  }
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  // A UTF-16 unit yields at most three UTF-8 bytes, so n fits an int.
  const int in = static_cast<int>(wide.size() < INT_MAX / 4 ? wide.size() : INT_MAX / 4);
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), in, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), in, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

}  // namespace ldfo::batch::platform
