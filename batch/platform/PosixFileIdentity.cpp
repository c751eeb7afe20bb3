#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "batch/platform/FileIdentity.h"

namespace ldfo::batch::platform {

namespace {

constexpr int kMaxLinks = 40;  // Linux's own limit on the links of one path (ELOOP)

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileKey KeyOf(const struct stat& st, std::string name = {}) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          std::move(name)};
}

// Files that two outputs would corrupt: a regular file, and a pipe or socket, where the two
// outputs' bytes would be mixed in one stream. Devices (/dev/null, a terminal) are left out.
bool Compared(const struct stat& st) {
  return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
    if (n <= 0) return current;
    const std::string link(target, static_cast<std::size_t>(n));
    current = link.front() == '/' ? link : DirectoryOf(current) + "/" + link;
  }
  return current;
}

std::optional<FileKey> KeyOfPath(const std::string& path) {
  // What exists is found by the system's own walk (which also takes /proc's links to pipes);
  // only a name that leads nowhere yet is followed by hand.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!Compared(st)) return std::nullopt;
    return KeyOf(st);
  }
  const std::string followed = FollowLinks(path);
  std::string name = NameOf(followed);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  if (::stat(DirectoryOf(followed).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return KeyOf(st, std::move(name));
}

std::optional<FileKey> KeyOfOpenFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !Compared(st)) return std::nullopt;
  return KeyOf(st);
}

bool NamesDevice(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace ldfo::batch::platform
