/*
 * Turns a path into one descriptor, standard input or an opened file, and the destructor closes it
 * only if owned_ was set.
 */
#include "batch/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/Diagnostics.h"
#include "batch/ExitCode.h"

namespace ldfo::batch {

InputFile::InputFile(const std::string& path) : name_(DisplayName(path)) {
  // An empty path means standard input too.
  if (path.empty() || path == "-") {
    fd_ = STDIN_FILENO;
    return;
  }
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    throw BatchError(ExitCode::NoInput, name_, std::string("cannot open: ") + std::strerror(errno));
  }
  owned_ = true;
  // Opening a directory read-only succeeds on POSIX and only reading it fails, so it is caught
  // here.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    throw BatchError(ExitCode::NoInput, name_,
                     std::string("cannot read: ") + std::strerror(EISDIR));
  }
}

InputFile::~InputFile() {
  if (owned_) ::close(fd_);
}

}  // namespace ldfo::batch
