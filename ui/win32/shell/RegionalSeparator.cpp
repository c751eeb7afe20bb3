#include "ui/win32/shell/RegionalSeparator.h"

#include <windows.h>

#include "calc/text/DecimalSeparator.h"

namespace ldfo::win32 {

char32_t SeparatorFromLocaleAnswer(int written, const wchar_t (&buffer)[2]) {
  // One UTF-16 unit: every character of the Russian code page, and all of Windows' decimal
  // symbols, are in the Basic Multilingual Plane. A lone surrogate or a NUL is no character,
  // and the core's setter makes "." of it.
  if (written <= 0) return U'.';
  return static_cast<char32_t>(static_cast<unsigned short>(buffer[0]));
}

void ReadRegionalSeparator() {
  wchar_t buffer[2] = {};
  const int written = GetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, buffer, 2);
  SetDecimalSeparator(SeparatorFromLocaleAnswer(written, buffer));
}

void RereadRegionalSeparator() {
  SetThreadLocale(LOCALE_USER_DEFAULT);
  ReadRegionalSeparator();
}

}  // namespace ldfo::win32
