#pragma once
// An output file that appears whole or not at all. The text goes to a file of its own in the
// target's directory, unnamed where the file system allows it (so that nothing is left behind
// even by kill -9), else under a hidden name beside the target; Complete gives it its mode and
// syncs it to the disk, Publish gives it the target's name in one rename, so a reader sees the
// old file or the new one, never half of one. Until then the target is not touched: a run that
// stops early (an error, an exception, a terminating signal) leaves the old file, or none.
//
// A new file gets the mode an ordinary create gives under the umask (0666 & ~umask); a file
// that is replaced keeps its mode, and its owner and group where the process may set them. A
// symbolic link is followed, a dangling one too: the file it points to is written and the link
// stays. A target that exists but is no regular file (/dev/null, a FIFO, a terminal) cannot be
// replaced by renaming and is written directly, as any program writes it; "-" is standard
// output.
//
// The calls to the system are the platform's (platform/Posix*.cpp); this header is the same on
// every system.

#include <string>
#include <vector>

namespace ldfo::batch {

class AtomicOutput {
 public:
  // Throws BatchError (74) when the file cannot be created.
  explicit AtomicOutput(std::string path);
  ~AtomicOutput();
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  int Fd() const { return fd_; }
  // The target's name for diagnostics.
  const std::string& Name() const { return path_; }
  // Mode, owner and the disk: everything but the name. Throws BatchError (74) when the file
  // cannot be completed; it is gone then and the target untouched.
  void Complete();
  // The target's name, for a completed file. Throws BatchError (74); the file is gone then.
  void Publish();

 private:
  void Discard();
  int LinkBesideAndRename();  // the unnamed file over an existing target; 0 or the error

  std::string path_;       // as given
  std::string target_;     // the file replaced in the end (links followed)
  std::string temporary_;  // the hidden name beside it, when the file has one
  int fd_ = -1;
  int slot_ = -1;         // in the signal handler's list of files to remove
  bool direct_ = false;   // standard output or a special file, written as it goes
  bool unnamed_ = false;  // written without a name, linked in by Publish
  bool completed_ = false;
  bool published_ = false;
};

// Completes every output, then publishes them all with the terminating signals held back: a run
// interrupted or failing at any point leaves either every old file or every new one. Throws
// BatchError (74) when one cannot be completed, before any target is touched.
void CommitTogether(const std::vector<AtomicOutput*>& outputs);

// Installs the handlers of the terminating signals that remove every temporary file not yet
// committed and then end the process by the same signal, as if no handler were there.
void RemoveTemporariesOnSignal();

}  // namespace ldfo::batch
