// Which file a name leads to on Windows: its volume's serial number and its file index
// (GetFileInformationByHandle), the pair that stands for device and inode. Windows follows
// symbolic links and junctions as it opens, and its names are case-insensitive: a file that does
// not exist yet is its directory's key and its name in capitals, so "Out.csv" and "OUT.CSV"
// are one file.

#include <windows.h>

#include "batch/platform/FileIdentity.h"
#include "batch/platform/Win32Handles.h"
#include "batch/platform/Win32Text.h"

namespace ldfo::batch::platform {

namespace {

struct Found {
  FileKey key;
  bool directory = false;
};

// A file on a disk: its key; none for a device, a pipe, or what cannot be looked at.
std::optional<Found> Identify(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(handle, &info) == 0) return std::nullopt;
  Found found;
  found.key.device = info.dwVolumeSerialNumber;
  found.key.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  found.directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return found;
}

// Opened only to be looked at: no access asked, every sharing allowed, so that no other
// program's open stands in the way; directories too.
HANDLE OpenToLook(const std::wstring& path) {
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::optional<Found> IdentifyPath(const std::wstring& path, DWORD& error) {
  const HANDLE handle = OpenToLook(path);
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return std::nullopt;
  }
  error = 0;
  std::optional<Found> found = Identify(handle);
  CloseHandle(handle);
  return found;
}

// \\.\NAME (or //./NAME): a device or a named pipe, never opened only to be looked at, since
// opening a pipe connects to it and may take the one instance its server offers.
bool InDeviceNamespace(const std::string& path) {
  const auto slash = [](char c) { return c == '\\' || c == '/'; };
  return path.size() > 4 && slash(path[0]) && slash(path[1]) && path[2] == '.' && slash(path[3]);
}

// A named pipe's name as Windows compares it: separators as backslashes, in capitals.
std::optional<FileKey> KeyOfPipeName(const std::string& path) {
  std::wstring name = Wide(path);
  for (wchar_t& c : name) {
    if (c == L'/') c = L'\\';
  }
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  if (name.rfind(L"\\\\.\\PIPE\\", 0) != 0) return std::nullopt;  // another device
  FileKey key;
  key.name = Utf8(name);
  return key;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  full.resize(written < n ? written : 0);
  return full;
}

}  // namespace

std::string FollowLinks(const std::string& path) { return path; }

std::optional<FileKey> KeyOfPath(const std::string& path) {
  // Two outputs on one named pipe would mix their bytes in one stream, as on one file.
  if (InDeviceNamespace(path)) return KeyOfPipeName(path);
  const std::wstring wide = Wide(path);
  DWORD error = 0;
  const std::optional<Found> found = IdentifyPath(wide, error);
  if (found) {
    if (found->directory) return std::nullopt;
    return found->key;
  }
  if (error != ERROR_FILE_NOT_FOUND) return std::nullopt;
  // Not there yet: the directory it would be made in, and its name there.
  const std::wstring full = FullPath(wide);
  const std::size_t slash = full.find_last_of(L"\\/");
  if (slash == std::wstring::npos || slash + 1 >= full.size()) return std::nullopt;
  std::wstring name = full.substr(slash + 1);
  const std::optional<Found> directory =
      IdentifyPath(full.substr(0, slash == 2 && full[1] == L':' ? 3 : slash), error);
  if (!directory || !directory->directory) return std::nullopt;
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  FileKey key = directory->key;
  key.name = Utf8(name);
  return key;
}

std::optional<FileKey> KeyOfOpenFile(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<Found> found = Identify(handle);
  if (!found || found->directory) return std::nullopt;
  return found->key;
}

bool NamesDevice(const std::string& path) {
  if (InDeviceNamespace(path)) return true;
  const HANDLE handle = OpenToLook(Wide(path));
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type != FILE_TYPE_DISK;
}

}  // namespace ldfo::batch::platform
