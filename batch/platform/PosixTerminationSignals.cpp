#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "batch/platform/TerminationSignals.h"

namespace ldfo::batch::platform {

namespace {

// Every signal whose default action ends the process, but SIGKILL and SIGSTOP (which cannot be
// caught) and the faults of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGTRAP, SIGSYS), whose handler could not trust its own memory.
constexpr int kSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGPIPE, SIGQUIT,   SIGUSR1,
                            SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The names the handler removes: fixed storage, since it may use only async-signal-safe calls
// (unlink) and no allocation. A slot is filled and emptied with the signals held back.
constexpr int kSlots = 8;
char gTemporaries[kSlots][PATH_MAX];
volatile sig_atomic_t gInUse[kSlots];

sigset_t TerminationSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kSignals) sigaddset(&set, s);
  return set;
}

extern "C" void RemoveTemporariesAndDie(int signal) {
  for (int i = 0; i < kSlots; ++i) {
    if (gInUse[i]) ::unlink(gTemporaries[i]);
  }
  // Die of the signal itself, so that the shell sees how the run ended: its default action
  // restored, and the signal let through once the handler returns (it is blocked meanwhile).
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

}  // namespace

void RemoveTemporariesOnTermination() {
  for (const int s : kSignals) {
    struct sigaction current {};
    sigaction(s, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndDie;
    action.sa_mask = TerminationSet();
    sigaction(s, &action, nullptr);
  }
}

TerminationHeld::TerminationHeld() {
  static_assert(sizeof(sigset_t) <= sizeof(saved_) && alignof(sigset_t) <= 16);
  const sigset_t set = TerminationSet();
  sigprocmask(SIG_BLOCK, &set, reinterpret_cast<sigset_t*>(saved_));
}

TerminationHeld::~TerminationHeld() {
  sigprocmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(saved_), nullptr);
}

int RegisterTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  const TerminationHeld held;
  for (int i = 0; i < kSlots; ++i) {
    if (gInUse[i]) continue;
    std::memcpy(gTemporaries[i], path.c_str(), path.size() + 1);
    gInUse[i] = 1;
    return i;
  }
  return -1;
}

void UnregisterTemporary(int slot) {
  if (slot < 0) return;
  const TerminationHeld held;
  gInUse[slot] = 0;
}

}  // namespace ldfo::batch::platform
