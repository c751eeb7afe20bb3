#pragma once
// An output file that appears whole or not at all. The text goes to a temporary file beside the
// target, created with mkstemp (O_EXCL: never someone else's file, never through a planted
// link); Commit gives it its mode, syncs it to the disk and renames it over the target, so a
// reader sees the old file or the new one, never half of one. Until then the target is not
// touched: a run that stops early (an error, an exception, SIGINT, SIGTERM, SIGHUP) removes the
// temporary file and leaves the old file, or none.
//
// A new file gets the mode an ordinary create gives under the umask (0666 & ~umask); a file
// that is replaced keeps its mode, and its owner and group where the process may set them. A
// symbolic link is followed: the file it points to is replaced and the link stays. A target that
// exists but is no regular file (/dev/null, a FIFO, a terminal) cannot be replaced by renaming
// and is written directly, as any program writes it; "-" is standard output.

#include <string>

namespace ldfo::batch {

class AtomicOutput {
 public:
  // Throws BatchError (74) when the temporary file cannot be created.
  explicit AtomicOutput(std::string path);
  ~AtomicOutput();
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  int Fd() const { return fd_; }
  // The target's name for diagnostics.
  const std::string& Name() const { return path_; }
  // Throws BatchError (74) when the file cannot be completed; the temporary file is gone then.
  void Commit();

 private:
  void Discard();

  std::string path_;    // as given
  std::string target_;  // the file replaced in the end (a link resolved)
  std::string temporary_;
  int fd_ = -1;
  int slot_ = -1;  // in the signal handler's list of files to remove
  bool direct_ = false;
  bool committed_ = false;
};

// Installs the handlers of SIGINT, SIGTERM and SIGHUP that remove every temporary file not yet
// committed and then end the process by the same signal, as if no handler were there.
void RemoveTemporariesOnSignal();

}  // namespace ldfo::batch
