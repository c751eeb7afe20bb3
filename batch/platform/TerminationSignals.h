#pragma once
// The signals that end the process when nobody handles them (an interrupt, a hang-up, a closed
// pipe, a timer, a limit on CPU time or file size): while they can arrive, every temporary file
// of the run is removed before the process ends by the signal, as it would have without a
// handler. SIGKILL cannot be handled; the files written unnamed (PendingFile) leave nothing
// behind even then.

#include <string>

namespace ldfo::batch::platform {

// Installs the handler for each of those signals, but those the caller ignores (nohup, a
// background job): they stay ignored.
void RemoveTemporariesOnTermination();

// While one lives, those signals wait: a rename that replaces outputs runs to its end, and the
// handler never sees a half-made list of names.
class TerminationHeld {
 public:
  TerminationHeld();
  ~TerminationHeld();
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;

 private:
  alignas(16) unsigned char saved_[256];  // the signal mask as it was (a sigset_t)
};

// A temporary file's name for the handler to remove; -1 when it cannot be kept (too long, too
// many), and the file may then be left behind by a signal. Unregister(-1) does nothing.
int RegisterTemporary(const std::string& path);
void UnregisterTemporary(int slot);

}  // namespace ldfo::batch::platform
