#include "tests/win32/driver/FramePart.h"

namespace ldfo::driver {

std::optional<POINT> FindFramePart(HWND window, LRESULT part) {
  RECT outer;
  GetWindowRect(window, &outer);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  // The title bar's rows, each from the right, where the buttons stand; the first pixel found
  // is the part's top right corner, and the click aims a little inside it.
  for (int y = outer.top; y < client.y; ++y)
    for (int x = outer.right - 1; x >= outer.left; --x)
      if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == part) {
        for (int dy = 4; dy > 0; --dy)
          for (int dx = 4; dx > 0; --dx)
            if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x - dx, y + dy)) == part)
              return POINT{x - dx, y + dy};
        return POINT{x, y};
      }
  return std::nullopt;
}

}  // namespace ldfo::driver
