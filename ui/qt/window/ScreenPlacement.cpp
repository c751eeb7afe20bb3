#include "ui/qt/window/ScreenPlacement.h"

#include <algorithm>

namespace ldfo {

QPoint CentredOnScreen(const QRect& screen, const QSize& outer) {
  // Integer division truncates toward zero; any negative half is clamped to the edge anyway.
  const int x = (screen.width() - outer.width()) / 2;
  const int y = (screen.height() - outer.height()) / 2;
  return screen.topLeft() + QPoint(std::max(x, 0), std::max(y, 0));
}

}  // namespace ldfo
