// Writing on Windows: bytes to a file or a pipe as they are; to a console as UTF-16 text, which
// it shows right whatever its code page (the same bytes written to it would be read in the
// console's code page, and a Cyrillic id or message would come out as garbage).

#include <windows.h>

#include "batch/ExitCode.h"
#include "batch/platform/Win32ErrorText.h"
#include "batch/platform/Win32Handles.h"
#include "batch/platform/Win32Text.h"
#include "batch/platform/Writing.h"

namespace ldfo::batch::platform {

namespace {

constexpr DWORD kLargestWrite = DWORD{1} << 24;

// 0, or the error.
DWORD WriteLoop(HANDLE handle, std::string_view bytes) {
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return ERROR_INVALID_HANDLE;
  if (IsConsole(handle)) {
    const std::wstring text = Wide(bytes);
    const wchar_t* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      const DWORD want = left < kLargestWrite ? static_cast<DWORD>(left) : kLargestWrite;
      DWORD done = 0;
      if (WriteConsoleW(handle, p, want, &done, nullptr) == 0) return GetLastError();
      if (done == 0) return ERROR_WRITE_FAULT;
      p += done;
      left -= done;
    }
    return 0;
  }
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD want = left < kLargestWrite ? static_cast<DWORD>(left) : kLargestWrite;
    DWORD done = 0;
    if (WriteFile(handle, p, want, &done, nullptr) == 0) return GetLastError();
    if (done == 0) return ERROR_WRITE_FAULT;
    p += done;
    left -= done;
  }
  return 0;
}

}  // namespace

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
  const DWORD error = WriteLoop(HandleOf(fd), bytes);
  if (error != 0) throw BatchError(ExitCode::IoError, name, ErrorText(error));
}

void WriteAllOrStop(int fd, std::string_view bytes) noexcept {
  try {
    WriteLoop(HandleOf(fd), bytes);
  } catch (...) {
    // Out of memory for a console's UTF-16: nowhere left to say it.
  }
}

int StandardError() noexcept { return 2; }

}  // namespace ldfo::batch::platform
