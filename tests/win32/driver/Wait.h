#pragma once
// Waiting for a condition with a deadline: the driver never sleeps for a fixed time and hopes.
// The deadline is long, since the machines that run the tests are shared and slow; a condition
// that holds ends the wait at once.

#include <windows.h>

namespace ldfo::driver {

inline constexpr DWORD kWaitMilliseconds = 30000;
// How often a condition is looked at: often enough not to crawl, rarely enough not to flood
// the program with questions.
inline constexpr DWORD kPollMilliseconds = 10;

template <typename Condition>
bool WaitFor(Condition condition, DWORD milliseconds = kWaitMilliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() > deadline) return false;
    Sleep(kPollMilliseconds);
  }
}

}  // namespace ldfo::driver
