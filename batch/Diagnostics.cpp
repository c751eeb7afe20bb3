#include "batch/Diagnostics.h"

#include <unistd.h>

#include <cerrno>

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

void Diagnose(std::string_view where, std::string_view message) {
  std::string text(kProgramName);
  text += ": ";
  if (!where.empty()) {
    text += where;
    text += ": ";
  }
  for (const char c : message) {
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else {
      text += c;
    }
  }
  text += '\n';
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
