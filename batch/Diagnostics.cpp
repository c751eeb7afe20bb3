#include "batch/Diagnostics.h"

#include <unistd.h>

#include <cerrno>

#include "batch/TerminalText.h"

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
  AppendEscaped(text, WithShownValue(message));
  text += '\n';
  return text;
}

void Diagnose(std::string_view where, std::string_view message) {
  const std::string text = DiagnosticLine(where, message);
  // One write for the whole line, so that lines of concurrent writers do not interleave.
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(STDERR_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere left to say it
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace ldfo::batch
