// The probe of the start-up measurement, a Windows program run beside the programs it measures:
// starts each in turn, as a launcher does, and takes the time from CreateProcess until the
// program's first top-level window is visible, then its working set once it waits for input
// (GetProcessMemoryInfo); then closes it and waits for its end.
//
//   first_shown ROUNDS PROGRAM.exe...
//
// Prints one line per start: the program, the milliseconds to its first shown window, its working
// set and peak working set in KiB, and the milliseconds until it first waits for input with
// nothing left to handle (WaitForInputIdle): its start-up as a whole, the activation of its
// windows included, which a program may do before or after its first window shows.

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Found {
  DWORD processId;
  HWND window;
};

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
  LARGE_INTEGER frequency, start, shown, ready{};
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::wstring commandLine = L"\"" + program + L"\"";
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info))
    return false;
  // Polled without a pause: the probe's own use of the processor is the same for every program
  // measured, and a pause would round every start up to the scheduler's tick.
  Found found{info.dwProcessId, nullptr};
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (!found.window && GetTickCount64() < deadline) {
    EnumWindows(FindShown, reinterpret_cast<LPARAM>(&found));
    if (!found.window) SwitchToThread();
  }
  QueryPerformanceCounter(&shown);
  bool measured = found.window != nullptr;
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
  std::printf("%ls %.2f %llu %llu %.2f\n", program.c_str(), since(shown),
              static_cast<unsigned long long>(memory.WorkingSetSize / 1024),
              static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024), since(ready));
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
  // The programs take turns within each round, so that a change of the machine's load falls on
  // all of them alike.
  for (int round = 0; round < rounds; ++round)
    for (int i = 2; i < argc; ++i)
      if (!Measure(argv[i])) {
        std::fprintf(stderr, "first_shown: %ls showed no window\n", argv[i]);
        return 1;
      }
  return 0;
}
