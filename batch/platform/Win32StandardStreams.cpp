#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "batch/platform/StandardStreams.h"

namespace ldfo::batch::platform {

void OpenClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    // A program started without a console or with a stream closed has no handle there.
    if (_get_osfhandle(fd) < 0) {
      const int opened = _wopen(L"NUL", (fd == 0 ? _O_RDONLY : _O_WRONLY) | _O_BINARY);
      if (opened >= 0 && opened != fd) {
        _dup2(opened, fd);
        _close(opened);
      }
    }
    // Bytes as they are, LF as LF: the output is the same file as on Linux, and a CR of the
    // input is the input's.
    _setmode(fd, _O_BINARY);
  }
}

}  // namespace ldfo::batch::platform
