#include <windows.h>

#include "batch/ExitCode.h"
#include "batch/platform/FileSource.h"
#include "batch/platform/Win32ErrorText.h"
#include "batch/platform/Win32Handles.h"

namespace ldfo::batch::platform {

std::size_t FileSource::Read(char* out, std::size_t size) {
  const DWORD want = size < (DWORD{1} << 30) ? static_cast<DWORD>(size) : DWORD{1} << 30;
  DWORD got = 0;
  if (::ReadFile(HandleOf(fd_), out, want, &got, nullptr) != 0) return got;
  const DWORD error = GetLastError();
  // A pipe whose writer is done, a handle already at its end: the end of the input.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  throw BatchError(ExitCode::IoError, name_, ErrorText(error));
}

}  // namespace ldfo::batch::platform
