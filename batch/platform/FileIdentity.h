#pragma once
// Which file a name leads to, whatever the spelling: through symbolic links, hard links, "..",
// /dev/stdout. Two names that lead to one file must never be two outputs of one run.

#include <cstdint>
#include <optional>
#include <string>

namespace ldfo::batch::platform {

// A regular file, pipe or socket that exists: its device and inode. One that does not exist
// yet: the device and inode of the directory it would be made in, and its name there.
struct FileKey {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string name;  // empty for a file that exists
  bool operator==(const FileKey&) const = default;
};

// The path with its symbolic links followed to the end: to the file a dangling link names, which
// is the file an output through it creates. Returns the path unchanged when it is no link; stops
// after 40 links, as the system does.
std::string FollowLinks(const std::string& path);

// The key of the file the path leads to; none for a device or a directory (writing to
// /dev/null twice loses nothing) or what cannot be looked at.
std::optional<FileKey> KeyOfPath(const std::string& path);
// The key of an open descriptor's file; none for a device or a directory.
std::optional<FileKey> KeyOfOpenFile(int fd);

// Whether the path leads to something that exists and is neither a regular file nor a directory:
// a device or a pipe (/dev/null, a process substitution's /dev/fd/63; NUL or CON on Windows),
// written as it goes rather than replaced.
bool NamesDevice(const std::string& path);

}  // namespace ldfo::batch::platform
