// InputFile on a POSIX system: open and fstat.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/Diagnostics.h"
#include "batch/ExitCode.h"
#include "batch/InputFile.h"

namespace ldfo::batch {

InputFile::InputFile(const std::string& path) : name_(DisplayName(path)) {
  if (path.empty() || path == "-") {
    fd_ = STDIN_FILENO;
    return;
  }
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    throw BatchError(ExitCode::NoInput, name_, std::string("cannot open: ") + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);  // no destructor runs after a throwing constructor
    throw BatchError(ExitCode::NoInput, name_,
                     std::string("cannot read: ") + std::strerror(EISDIR));
  }
  owned_ = true;
}

InputFile::~InputFile() {
  if (owned_) ::close(fd_);
}

}  // namespace ldfo::batch
