/*
 * Repeats write() until the whole view is taken, since one call may accept only part of it; a
 * failure is either thrown with the given name or silently ends the output.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/ExitCode.h"
#include "batch/platform/Writing.h"

namespace ldfo::batch::platform {

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // Interrupted by a signal before anything was written: the same bytes are offered again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw BatchError(ExitCode::IoError, name, std::strerror(errno));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void WriteAllOrStop(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

int StandardError() noexcept { return STDERR_FILENO; }

}  // namespace ldfo::batch::platform
