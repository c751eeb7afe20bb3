#pragma once
// Text from the input made safe to print on a terminal: a cell may hold escape sequences (ESC,
// CSI), a NUL, a line break, or megabytes; a diagnostic shows it as one short line that changes
// nothing on the screen but the characters shown.

#include <cstddef>
#include <string>
#include <string_view>

namespace ldfo::batch {

// An echoed value keeps this many characters (code points), then "…" and its length.
inline constexpr std::size_t kEchoedCharacters = 80;

// The text with every control character escaped: LF, CR and tab as \n, \r and \t, the other C0
// controls and DEL as \xHH, the C1 controls (U+0080 to U+009F) as \uHHHH, and each byte that
// is not part of valid UTF-8 as \xHH (a lone 0x9B is a CSI on some terminals). Appended to `out`.
void AppendEscaped(std::string& out, std::string_view text);

// The value cut after kEchoedCharacters characters, with "…"; a value short enough as it is.
std::string ShownValue(std::string_view value);

// A message that quotes a value the way the window's number error does ('VALUE' is not a valid
// floating point value), with that value shown by ShownValue and, when it was cut, its length:
// '12345…' (1000000 characters) is not a valid floating point value. Any other message unchanged.
std::string WithShownValue(std::string_view message);

}  // namespace ldfo::batch
