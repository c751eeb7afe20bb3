#pragma once
// The decimal separator from Windows' regional settings.

namespace ldfo::win32 {

// What GetLocaleInfoW's answer for LOCALE_SDECIMAL, asked into a buffer of two characters, makes
// the separator: its first character when the call wrote anything, else ".". A decimal symbol
// of more than one character does not fit the buffer, the call fails, and "." is used.
char32_t SeparatorFromLocaleAnswer(int written, const wchar_t (&buffer)[2]);

// Sets the core's separator from the decimal symbol of the thread's locale (GetThreadLocale).
void ReadRegionalSeparator();

// After Windows announced a change of settings: the thread takes the user's locale again, and
// the separator is read from it.
void RereadRegionalSeparator();

}  // namespace ldfo::win32
