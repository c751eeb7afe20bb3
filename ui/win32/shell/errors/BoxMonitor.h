#pragma once
// Where the application window, which the error box is centred with, stands while the box is
// open: where the user works. When the active window lies on another monitor than the
// application window, the application window goes to the centre of the active window's monitor
// (its whole rectangle, the taskbar's part included) and comes back when the box closes; on one
// monitor it stays where it is (and with no window active, ErrorReport.cpp asks nothing).

#include <windows.h>

#include <optional>

namespace ldfo::win32 {

constexpr std::optional<POINT> BoxHomeWhileOpen(bool activeOnSameMonitor, const RECT& activeMonitor) {
  if (activeOnSameMonitor) return std::nullopt;
  return POINT{(activeMonitor.left + activeMonitor.right) / 2,
               (activeMonitor.top + activeMonitor.bottom) / 2};
}

}  // namespace ldfo::win32
