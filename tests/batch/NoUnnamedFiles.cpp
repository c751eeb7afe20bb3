// Preloaded into ldfo-batch (LD_PRELOAD) to stand for a file system that cannot make unnamed
// files: open() with O_TMPFILE fails as it does there (EOPNOTSUPP), so the run falls back to a
// hidden name beside its target. Every other open goes through untouched.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using Open = int (*)(const char*, int, ...);

int Forward(const char* symbol, const char* path, int flags, mode_t mode) {
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  static Open next = nullptr;
  if (next == nullptr) next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, symbol));
  return next(path, flags, mode);
}

mode_t ModeArgument(int flags, va_list args) {
  // The mode is passed only with O_CREAT or O_TMPFILE.
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return Forward("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return Forward("open64", path, flags, mode);
}
