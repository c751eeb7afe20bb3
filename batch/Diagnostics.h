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

// Writes the line at once (standard error is unbuffered); a message with line breaks (a cell's
// text quoted in an error) has them shown as "\n" so that one diagnostic stays one line.
void Diagnose(std::string_view where, std::string_view message);

}  // namespace ldfo::batch
