#include "ui/win32/text/LineBreaks.h"

namespace ldfo::win32 {

std::wstring WithCrLfLineBreaks(std::wstring_view text) {
  std::wstring lines;
  lines.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      lines += L"\r\n";
      // The LF of a CR LF pair belongs to the break the CR has already made.
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      lines += c;
    }
  }
  return lines;
}

}  // namespace ldfo::win32
