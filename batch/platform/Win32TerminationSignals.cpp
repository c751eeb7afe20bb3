// The end of a run on Windows: Ctrl+C, Ctrl+Break, the console closed, the user logging off or
// the system shutting down reach the process as console control events, each in a thread of its
// own (SetConsoleCtrlHandler). The handler removes every temporary file of the run and ends the
// process as Windows ends it by Ctrl+C (STATUS_CONTROL_C_EXIT). While a TerminationHeld lives
// the handler waits for it: the renames that replace the outputs run to their end.
//
// A process started with Ctrl+C ignored (start /b, a parent that ignores it) is not told of it:
// that stays as the caller left it.

#include <windows.h>

#include <array>
#include <new>

#include "batch/platform/TerminationSignals.h"
#include "batch/platform/Win32Text.h"

namespace ldfo::batch::platform {

namespace {

constexpr int kSlots = 8;

// A recursive lock, made before main and never destroyed (the handler may run while statics
// are torn down at the end).
CRITICAL_SECTION& Lock() {
  static CRITICAL_SECTION* lock = [] {
    auto* section = new CRITICAL_SECTION;
    InitializeCriticalSection(section);
    return section;
  }();
  return *lock;
}
const bool kLockMade = (Lock(), true);

std::array<std::wstring, kSlots>& Temporaries() {
  static auto* names = new std::array<std::wstring, kSlots>;
  return *names;
}

BOOL WINAPI RemoveTemporariesAndEnd(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  EnterCriticalSection(&Lock());
  for (const std::wstring& name : Temporaries()) {
    if (!name.empty()) DeleteFileW(name.c_str());
  }
  // Ended here, not by ExitProcess: the main thread may be anywhere, and no destructor of it
  // should run now. A file still open and marked for deletion goes with its handle.
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
}

}  // namespace

void RemoveTemporariesOnTermination() { SetConsoleCtrlHandler(RemoveTemporariesAndEnd, TRUE); }

TerminationHeld::TerminationHeld() {
  EnterCriticalSection(&Lock());
}

TerminationHeld::~TerminationHeld() { LeaveCriticalSection(&Lock()); }

int RegisterTemporary(const std::string& path) {
  const TerminationHeld held;
  for (int i = 0; i < kSlots; ++i) {
    std::wstring& slot = Temporaries()[static_cast<std::size_t>(i)];
    if (!slot.empty()) continue;
    slot = Wide(path);
    return slot.empty() ? -1 : i;
  }
  return -1;
}

void UnregisterTemporary(int slot) {
  if (slot < 0) return;
  const TerminationHeld held;
  Temporaries()[static_cast<std::size_t>(slot)].clear();
}

}  // namespace ldfo::batch::platform
