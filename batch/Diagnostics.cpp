/*
 * Builds each diagnostic as a single string, then writes it to standard error. Place gives the
 * FILE:LINE form of the place, and DiagnosticLine escapes place and message alike, since a file
 * name can hold control characters just as a cell can.
 */
#include "batch/Diagnostics.h"

#include "batch/TerminalText.h"
#include "batch/platform/Writing.h"

namespace ldfo::batch {

std::string DisplayName(std::string_view path) {
  return path.empty() || path == "-" ? std::string("<stdin>") : std::string(path);
}

std::string Place(std::string_view file, std::uint64_t line) {
  std::string place(file);
  place += ':';
  place += std::to_string(line);
  return place;
}

std::string DiagnosticLine(std::string_view where, std::string_view message) {
  std::string text(kProgramName);
  text += ": ";
  if (!where.empty()) {
    AppendEscaped(text, where);
    text += ": ";
  }
  // The value is prepared for display before the escaping; the program's own line end is added
  // after it, so that it stays a real one.
  AppendEscaped(text, WithShownValue(message));
  text += '\n';
  return text;
}

void Diagnose(std::string_view where, std::string_view message) {
  const std::string text = DiagnosticLine(where, message);
  // One write for the whole line, so that lines of concurrent writers do not interleave.
  platform::WriteAllOrStop(platform::StandardError(), text);
}

}  // namespace ldfo::batch
