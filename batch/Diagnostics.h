#pragma once
// Diagnostics on standard error, one line each: "ldfo-batch: FILE:LINE: message", or
// "ldfo-batch: message" when no place belongs to it.

#include <cstdint>
#include <string>
#include <string_view>

namespace ldfo::batch {

inline constexpr std::string_view kProgramName = "ldfo-batch";

// The name a file goes by in diagnostics: "<stdin>" for standard input.
std::string DisplayName(std::string_view path);
std::string Place(std::string_view file, std::uint64_t line);

// The line Diagnose writes, its line end included. A cell's text quoted in the message is made
// safe to print (TerminalText.h): every control character escaped, so that one diagnostic stays
// one line and no escape sequence reaches the terminal, and a long value cut.
std::string DiagnosticLine(std::string_view where, std::string_view message);

// Writes the line at once (standard error is unbuffered).
void Diagnose(std::string_view where, std::string_view message);

}  // namespace ldfo::batch
