// AtomicOutput on Windows: a file of its own beside the target, marked for deletion from the
// start (so that even a process ended from outside, by Task Manager or TerminateProcess, leaves
// nothing behind), written, flushed to the disk (FlushFileBuffers), kept, and only then moved
// over the target with MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "batch/AtomicOutput.h"
#include "batch/ExitCode.h"
#include "batch/platform/FileIdentity.h"
#include "batch/platform/TerminationSignals.h"
#include "batch/platform/Win32ErrorText.h"
#include "batch/platform/Win32Handles.h"
#include "batch/platform/Win32Text.h"

namespace ldfo::batch {

namespace {

// The temporary keeps the target's name while that leaves room for the rest of a name of 255
// characters; a longer one is replaced by the program's own.
constexpr std::size_t kLongestKeptName = 200;
constexpr int kNameTries = 100;

[[noreturn]] void Fail(const std::string& name, const char* what, DWORD error) {
  throw BatchError(ExitCode::IoError, name, std::string(what) + ": " + platform::ErrorText(error));
}

// The target's directory as a prefix ("", "dir\", "C:") and its name.
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) return {path.substr(0, slash + 1), path.substr(slash + 1)};
  if (path.size() >= 2 && path[1] == ':') return {path.substr(0, 2), path.substr(2)};
  return {"", path};
}

std::string FreshSuffix(int attempt) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  unsigned long long n = static_cast<unsigned long long>(now.QuadPart) * 2654435761u ^
                         (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
                         static_cast<unsigned long long>(attempt) * 40503u;
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += kDigits[n % 36];
    n /= 36;
  }
  return suffix;
}

bool MarkForDeletion(HANDLE handle, bool deleted) {
  FILE_DISPOSITION_INFO info{};
  info.DeleteFile = deleted ? TRUE : FALSE;
  return SetFileInformationByHandle(handle, FileDispositionInfo, &info, sizeof info) != 0;
}

// 0 when the target can be replaced (or does not exist), else why not: another program holds
// it open without letting it be replaced (a spreadsheet showing it), or it is read-only.
DWORD WhyNotReplaceable(const std::string& target) {
  const HANDLE handle = CreateFileW(platform::Wide(target).c_str(), DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : error;
  }
  CloseHandle(handle);
  return 0;
}

}  // namespace

AtomicOutput::AtomicOutput(std::string path) : path_(std::move(path)) {
  if (path_ == "-") {
    fd_ = 1;
    direct_ = true;
    return;
  }
  if (platform::NamesDevice(path_)) {
    // NUL, CON, a named pipe: written as it goes.
    const HANDLE handle =
        CreateFileW(platform::Wide(path_).c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) Fail(path_, "cannot open", GetLastError());
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd_ < 0) {
      CloseHandle(handle);
      Fail(path_, "cannot open", ERROR_TOO_MANY_OPEN_FILES);
    }
    direct_ = true;
    return;
  }
  target_ = path_;
  const auto [directory, base] = Split(target_);
  const std::string kept = base.size() <= kLongestKeptName ? base : "ldfo-batch";
  DWORD error = ERROR_FILE_EXISTS;
  HANDLE handle = INVALID_HANDLE_VALUE;
  // Registered as it is made, so that no Ctrl+C between its creation and its registration
  // leaves it behind.
  const platform::TerminationHeld held;
  for (int i = 0; i < kNameTries && error == ERROR_FILE_EXISTS; ++i) {
    std::string name = directory + "." + kept + "." + FreshSuffix(i);
    handle = CreateFileW(platform::Wide(name).c_str(), GENERIC_WRITE | DELETE,
                         FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      temporary_ = std::move(name);
      break;
    }
    error = GetLastError();
  }
  if (handle == INVALID_HANDLE_VALUE) Fail(path_, "cannot create a file beside it", error);
  slot_ = platform::RegisterTemporary(temporary_);
  // Where the file system allows it, the file goes with its handle until it is kept.
  unnamed_ = MarkForDeletion(handle, true);
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd_ < 0) {
    CloseHandle(handle);
    DeleteFileW(platform::Wide(temporary_).c_str());
    platform::UnregisterTemporary(slot_);
    Fail(path_, "cannot create a file beside it", ERROR_TOO_MANY_OPEN_FILES);
  }
}

AtomicOutput::~AtomicOutput() {
  if (!published_) Discard();
}

void AtomicOutput::Discard() {
  if (direct_) return;
  if (fd_ >= 0) _close(fd_);  // a file marked for deletion is gone with it
  fd_ = -1;
  if (!temporary_.empty()) DeleteFileW(platform::Wide(temporary_).c_str());
  platform::UnregisterTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
}

void AtomicOutput::Complete() {
  if (completed_ || direct_) {
    completed_ = true;
    return;
  }
  const HANDLE handle = platform::HandleOf(fd_);
  const char* what = nullptr;
  DWORD error = 0;
  if (FlushFileBuffers(handle) == 0) {
    what = "cannot write";
    error = GetLastError();
  } else if (unnamed_ && !MarkForDeletion(handle, false)) {
    what = "cannot keep the file";
    error = GetLastError();
  } else {
    // Closed now, so that the move finds no handle of ours open on it.
    const int closed = _close(fd_);
    fd_ = -1;
    if (closed != 0) {
      what = "cannot write";
      error = ERROR_WRITE_FAULT;
    } else if ((error = WhyNotReplaceable(target_)) != 0) {
      // Found before any output of the run is replaced, so that all stay old.
      what = "cannot replace";
    }
  }
  if (what != nullptr) {
    Discard();
    Fail(path_, what, error);
  }
  completed_ = true;
}

void AtomicOutput::Publish() {
  if (published_) return;
  if (direct_) {
    published_ = true;
    return;
  }
  if (MoveFileExW(platform::Wide(temporary_).c_str(), platform::Wide(target_).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    const DWORD error = GetLastError();
    Discard();
    Fail(path_, "cannot replace", error);
  }
  published_ = true;
  platform::UnregisterTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
}

}  // namespace ldfo::batch
