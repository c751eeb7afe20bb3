/*
 * Reads once per call, retrying only when a signal interrupts; a short count is normal, and 0 for
 * a nonzero size means end of input.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/ExitCode.h"
#include "batch/platform/FileSource.h"

namespace ldfo::batch::platform {

std::size_t FileSource::Read(char* out, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, out, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw BatchError(ExitCode::IoError, name_, std::strerror(errno));
  }
}

}  // namespace ldfo::batch::platform
