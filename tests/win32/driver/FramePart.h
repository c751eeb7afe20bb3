#pragma once
// Where a part of a window's frame is on the screen (HTCLOSE, HTMINBUTTON, HTMAXBUTTON ...), as
// Windows' own hit test of the window gives it, so that a click can aim at it.

#include <windows.h>

#include <optional>

namespace ldfo::driver {

std::optional<POINT> FindFramePart(HWND window, LRESULT part);

}  // namespace ldfo::driver
