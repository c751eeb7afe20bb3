#pragma once
// Where a top-level window of a given outer size goes so that it sits in the middle of a screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ldfo {

// The top-left corner of the window's frame: half the space the screen leaves on each axis, in
// integer arithmetic, measured from the screen's own corner. A window larger than the screen on
// an axis starts at the screen's edge on that axis, so that its title bar can still be reached.
QPoint CentredOnScreen(const QRect& screen, const QSize& outer);

}  // namespace ldfo
