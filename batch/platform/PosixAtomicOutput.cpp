// AtomicOutput on a POSIX system: O_TMPFILE and linkat where the file system has them (Linux's
// ext4, xfs, btrfs, tmpfs), mkostemp beside the target elsewhere; fsync, rename.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/AtomicOutput.h"
#include "batch/ExitCode.h"
#include "batch/platform/FileIdentity.h"
#include "batch/platform/TerminationSignals.h"

namespace ldfo::batch {

namespace {

// A hidden name keeps the target's name while that leaves room for ".", ".XXXXXX" and the 255
// bytes a name may have; a longer one is replaced by the program's own.
constexpr std::size_t kLongestKeptName = 200;
// Tries at a fresh name for the link that replaces an existing target.
constexpr int kNameTries = 100;

[[noreturn]] void Fail(const std::string& name, const char* what, int error) {
  throw BatchError(ExitCode::IoError, name, std::string(what) + ": " + std::strerror(error));
}

mode_t CreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a descriptor can be named again: linkat follows /proc's link to the unnamed file.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

AtomicOutput::AtomicOutput(std::string path) : path_(std::move(path)) {
  if (path_ == "-") {
    fd_ = STDOUT_FILENO;
    direct_ = true;
    return;
  }
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // Opened by its own name: /dev/stdout on a pipe leads through a link no path follows.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) Fail(path_, "cannot open", errno);
    direct_ = true;
    return;
  }
  target_ = platform::FollowLinks(path_);
  const std::string directory = DirectoryOf(target_);
  // Unnamed until complete: neither a signal nor SIGKILL can leave it behind, and the target's
  // name, however long, never has to fit in a second one.
  if (::access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      unnamed_ = true;
      return;
    }
  }
  const std::string base = NameOf(target_);
  std::string pattern =
      directory + "/." + (base.size() <= kLongestKeptName ? base : "ldfo-batch") + ".XXXXXX";
  // Registered as it is made, so that no signal between its creation and its registration
  // leaves it behind; an interrupted mkostemp leaves the X's, which name no file.
  const platform::TerminationHeld held;
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) Fail(path_, "cannot create a file beside it", errno);
  temporary_ = pattern;
  slot_ = platform::RegisterTemporary(temporary_);
}

AtomicOutput::~AtomicOutput() {
  if (!published_) Discard();
}

void AtomicOutput::Discard() {
  if (direct_) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  platform::UnregisterTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
}

void AtomicOutput::Complete() {
  if (completed_ || direct_) {
    completed_ = true;
    return;
  }
  struct stat st {};
  const bool replacing = ::stat(target_.c_str(), &st) == 0;
  if (replacing && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
    // The owner first: changing it may clear set-id bits that fchmod then puts back. Only a
    // privileged process may give a file away; the new file is otherwise the caller's.
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
    }
  }
  const mode_t mode = replacing ? (st.st_mode & 07777) : CreationMode();
  const char* what = nullptr;
  if (::fchmod(fd_, mode) != 0) {
    what = "cannot set the mode";
  } else if (::fsync(fd_) != 0) {
    what = "cannot write";
  } else if (!unnamed_) {
    // A named file is renamed, not linked through its descriptor: closed now, where a late
    // write error (NFS) still stops the run before any target is touched.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) what = "cannot write";
  }
  if (what != nullptr) {
    const int error = errno;
    Discard();
    Fail(path_, what, error);
  }
  completed_ = true;
}

int AtomicOutput::LinkBesideAndRename() {
  const std::string proc = ProcPath(fd_);
  const std::string directory = DirectoryOf(target_);
  for (int i = 0; i < kNameTries; ++i) {
    std::string name =
        directory + "/.ldfo-batch-" + std::to_string(::getpid()) + "-" + std::to_string(::random());
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    temporary_ = std::move(name);
    slot_ = platform::RegisterTemporary(temporary_);
    return ::rename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
  }
  return EEXIST;
}

void AtomicOutput::Publish() {
  if (published_) return;
  if (direct_) {
    published_ = true;
    return;
  }
  int error = 0;
  if (unnamed_) {
    // A new target is made by the link itself; an existing one is replaced by a rename from a
    // fresh name, since a link never replaces a file.
    bool made = false;
    if (!Exists(target_)) {
      made = ::linkat(AT_FDCWD, ProcPath(fd_).c_str(), AT_FDCWD, target_.c_str(),
                      AT_SYMLINK_FOLLOW) == 0;
      if (!made && errno != EEXIST) error = errno;
    }
    if (!made && error == 0) error = LinkBesideAndRename();
  } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    Discard();
    Fail(path_, "cannot replace", error);
  }
  published_ = true;
  platform::UnregisterTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
  if (fd_ >= 0) ::close(fd_);  // after fsync a late error of close changes nothing
  fd_ = -1;
  // The new name itself reaches the disk with its directory.
  const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace ldfo::batch
