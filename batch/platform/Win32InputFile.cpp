// The input on Windows: opened for reading while other programs keep it open, even for writing
// (a spreadsheet holds the file it shows), and while it is renamed over (-o onto the input).

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "batch/Diagnostics.h"
#include "batch/ExitCode.h"
#include "batch/InputFile.h"
#include "batch/platform/Win32ErrorText.h"
#include "batch/platform/Win32Text.h"

namespace ldfo::batch {

InputFile::InputFile(const std::string& path) : name_(DisplayName(path)) {
  if (path.empty() || path == "-") {
    fd_ = 0;
    return;
  }
  // FILE_FLAG_BACKUP_SEMANTICS opens a directory too, so that it is told apart from a file that
  // is missing.
  const HANDLE handle = CreateFileW(
      platform::Wide(path).c_str(), GENERIC_READ,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw BatchError(ExitCode::NoInput, name_, "cannot open: " + platform::ErrorText(GetLastError()));
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) != 0 &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(handle);
    throw BatchError(ExitCode::NoInput, name_, "cannot read: Is a directory");
  }
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd_ < 0) {
    CloseHandle(handle);
    throw BatchError(ExitCode::NoInput, name_, "cannot open: Too many open files");
  }
  owned_ = true;
}

InputFile::~InputFile() {
  if (owned_) _close(fd_);
}

}  // namespace ldfo::batch
