// The probe of the start-up measurement, a Windows program run beside the programs it measures:
// starts each in turn, as a launcher does, and takes the time from CreateProcess until the
// program's first top-level window is shown complete: visible, with a size, and with nothing
// left to paint in it or in any of its controls (no update region), so that a window counts
// once it looks as the user sees it, not at the moment it is made visible before its first
// paint. Then its working set once it waits for input (GetProcessMemoryInfo); then it closes
// the program and waits for its end.
//
//   first_shown ROUNDS PROGRAM.exe...
//
// Prints one line per start: the program, the milliseconds to its first shown window, its working
// set and peak working set in KiB, the milliseconds until it first waits for input with nothing
// left to handle (WaitForInputIdle: its start-up as a whole, the activation of its windows
// included, which a program may do before or after its first window shows), and the
// milliseconds until its first window was made visible (before its first paint).
//
// The programs take turns, and the order turns round from one round to the next (A B C, B C A,
// C A B, ...), so that every program starts as often right after each of the others and a
// change of the machine's load falls on all of them alike.

#include <windows.h>
#include <psapi.h>
#include <timeapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Found {
  DWORD processId;
  HWND window;
};

BOOL CALLBACK FindDirty(HWND control, LPARAM lParam) {
  if (IsWindowVisible(control) && GetUpdateRect(control, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
  }
  return TRUE;
}

// Nothing left to paint in the window or in any window inside it.
bool Painted(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  bool dirty = false;
  EnumChildWindows(window, FindDirty, reinterpret_cast<LPARAM>(&dirty));
  return !dirty;
}

BOOL CALLBACK FindShown(HWND window, LPARAM lParam) {
  auto* found = reinterpret_cast<Found*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  RECT rect;
  if (owner == found->processId && IsWindowVisible(window) && GetWindowRect(window, &rect) &&
      rect.right > rect.left && rect.bottom > rect.top) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

bool Measure(const std::wstring& program) {
  LARGE_INTEGER frequency, start, visible{}, shown, ready{};
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::wstring commandLine = L"\"" + program + L"\"";
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info))
    return false;
  // Polled once a millisecond (the timer's period is set to 1 ms in wmain): every look asks the
  // Wine server, which the starting program needs for nearly every call it makes, so a probe
  // that asked without a pause would slow each program in proportion to the number of its own
  // calls to the server, and a program that makes more windows more than one that makes fewer.
  Found found{info.dwProcessId, nullptr};
  bool painted = false;
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (!painted && GetTickCount64() < deadline) {
    if (!found.window) {
      EnumWindows(FindShown, reinterpret_cast<LPARAM>(&found));
      if (found.window) QueryPerformanceCounter(&visible);
    }
    if (found.window) painted = Painted(found.window);
    if (!painted) Sleep(1);
  }
  QueryPerformanceCounter(&shown);
  bool measured = painted;
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (measured) {
    // Its working set once it has drawn its window and waits for input.
    WaitForInputIdle(info.hProcess, 10000);
    QueryPerformanceCounter(&ready);
    DWORD_PTR ignored;
    SendMessageTimeoutW(found.window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    measured = GetProcessMemoryInfo(info.hProcess, &memory, sizeof memory) != FALSE;
    PostMessageW(found.window, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(info.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(info.hProcess, 1);
    measured = false;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  if (!measured) return false;
  auto since = [&](const LARGE_INTEGER& t) {
    return 1000.0 * static_cast<double>(t.QuadPart - start.QuadPart) / frequency.QuadPart;
  };
  std::printf("%ls %.2f %llu %llu %.2f %.2f\n", program.c_str(), since(shown),
              static_cast<unsigned long long>(memory.WorkingSetSize / 1024),
              static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024), since(ready),
              since(visible));
  std::fflush(stdout);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: first_shown ROUNDS PROGRAM.exe...\n");
    return 2;
  }
  const int rounds = _wtoi(argv[1]);
  const int programs = argc - 2;
  // Sleep(1) sleeps one millisecond, not the scheduler's default tick of 15.6 ms on Windows.
  timeBeginPeriod(1);
  int code = 0;
  for (int round = 0; round < rounds && code == 0; ++round)
    for (int turn = 0; turn < programs && code == 0; ++turn) {
      const wchar_t* program = argv[2 + (round + turn) % programs];
      if (!Measure(program)) {
        std::fprintf(stderr, "first_shown: %ls showed no window\n", program);
        code = 1;
      }
    }
  timeEndPeriod(1);
  return code;
}
