#pragma once
// The reading order of the main window and its controls: right to left where Windows has its
// Middle-East support on (the system metric SM_MIDEASTENABLED), without mirroring the layout
// and without changing any alignment, so that the controls keep their places; left to right
// everywhere else, and always for a control the form sets left to right.

#include <windows.h>

namespace ldfo::win32 {

constexpr DWORD ReadingOrderExStyle(bool leftToRight, bool middleEastEnabled) {
  if (leftToRight || !middleEastEnabled) return 0;
  return WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
}

}  // namespace ldfo::win32
