#include "batch/AtomicOutput.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/ExitCode.h"

namespace ldfo::batch {

namespace {

// The temporary files the signal handler removes: fixed storage, since the handler may use only
// async-signal-safe calls (unlink) and no allocation. A slot is filled and emptied with the
// signals blocked, so the handler never sees half a name.
constexpr int kSlots = 8;
char gTemporaries[kSlots][PATH_MAX];
volatile sig_atomic_t gInUse[kSlots];
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kSignals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_;
};

int Register(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  const SignalsBlocked blocked;
  for (int i = 0; i < kSlots; ++i) {
    if (gInUse[i]) continue;
    std::memcpy(gTemporaries[i], path.c_str(), path.size() + 1);
    gInUse[i] = 1;
    return i;
  }
  return -1;
}

void Unregister(int slot) {
  if (slot < 0) return;
  const SignalsBlocked blocked;
  gInUse[slot] = 0;
}

extern "C" void RemoveTemporariesAndDie(int signal) {
  for (int i = 0; i < kSlots; ++i) {
    if (gInUse[i]) ::unlink(gTemporaries[i]);
  }
  // Die of the signal itself, so that the shell sees how the run ended.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

[[noreturn]] void Fail(const std::string& name, const char* what, int error) {
  throw BatchError(ExitCode::IoError, name, std::string(what) + ": " + std::strerror(error));
}

mode_t CreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void RemoveTemporariesOnSignal() {
  for (const int s : kSignals) {
    struct sigaction current {};
    sigaction(s, nullptr, &current);
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndDie;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);
    sigaction(s, &action, nullptr);
  }
}

AtomicOutput::AtomicOutput(std::string path) : path_(std::move(path)), target_(path_) {
  if (path_ == "-") {
    fd_ = STDOUT_FILENO;
    direct_ = true;
    return;
  }
  struct stat st {};
  if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    // A dangling link is replaced by nothing better than the file it names.
    if (::realpath(target_.c_str(), resolved) != nullptr) target_ = resolved;
  }
  if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) Fail(path_, "cannot open", errno);
    direct_ = true;
    return;
  }
  const std::size_t slash = target_.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string pattern = directory + "." + base + ".XXXXXX";
  {
    // Registered before it exists, so that no signal between its creation and its registration
    // leaves it behind; an interrupted mkstemp leaves the X's, which name no file.
    const SignalsBlocked blocked;
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) Fail(path_, "cannot create a file beside it", errno);
    temporary_ = pattern;
    slot_ = Register(temporary_);
  }
}

AtomicOutput::~AtomicOutput() {
  if (!committed_) Discard();
}

void AtomicOutput::Discard() {
  if (direct_) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  Unregister(slot_);
  slot_ = -1;
  temporary_.clear();
}

void AtomicOutput::Commit() {
  if (committed_) return;
  if (direct_) {
    committed_ = true;
    return;
  }
  struct stat st {};
  const bool replacing = ::stat(target_.c_str(), &st) == 0;
  if (replacing) {
    // The owner first: changing it may clear set-id bits that fchmod then puts back.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
      if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
        // Only a privileged process may give a file away; the new file is then the caller's.
      }
    }
  }
  const mode_t mode = replacing ? (st.st_mode & 07777) : CreationMode();
  int error = 0;
  const char* what = nullptr;
  if (::fchmod(fd_, mode) != 0) {
    error = errno;
    what = "cannot set the mode";
  } else if (::fsync(fd_) != 0) {
    error = errno;
    what = "cannot write";
  } else if (::close(fd_) != 0) {
    fd_ = -1;
    error = errno;
    what = "cannot write";
  }
  if (what != nullptr) {
    Discard();
    Fail(path_, what, error);
  }
  fd_ = -1;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = errno;
    Discard();
    Fail(path_, "cannot replace", error);
  }
  committed_ = true;
  Unregister(slot_);
  slot_ = -1;
  // The rename itself reaches the disk with its directory.
  const std::size_t slash = target_.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace ldfo::batch
