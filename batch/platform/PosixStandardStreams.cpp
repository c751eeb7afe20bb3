#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "batch/platform/StandardStreams.h"

namespace ldfo::batch::platform {

void OpenClosedStandardStreams() {
  // In order, so that open() returns the lowest free descriptor, the one found closed.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace ldfo::batch::platform
