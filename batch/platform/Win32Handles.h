#pragma once
// The batch names open files by C runtime descriptors on every system (0, 1 and 2 are the
// standard streams); on Windows each one stands for a HANDLE, which the Win32 calls take.

#include <io.h>
#include <windows.h>

namespace ldfo::batch::platform {

inline HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Whether the handle is a console's, which takes UTF-16 text rather than bytes.
inline bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace ldfo::batch::platform
