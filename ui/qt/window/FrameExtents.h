#pragma once
// The frame the window manager will put around a top-level window, learnt before the window is
// mapped, so that the window can be placed by its outer edge without moving once it shows.

#include <QMargins>

class QWidget;

namespace ldfo {

// On X11 the window manager is asked with the EWMH request _NET_REQUEST_FRAME_EXTENTS, which
// makes it write the frame it would add, as _NET_FRAME_EXTENTS, on the window that is not yet
// mapped. The answer is awaited for at most kFrameExtentsWaitMs; a manager that does not announce
// the request in _NET_SUPPORTED is not asked. Without an answer, and off X11, the frame is the
// one Qt knows for the window already (none for an unmapped X11 window). The window must have
// its native window (QWidget::create) and must not be mapped yet.
QMargins FrameExtentsBeforeMapping(const QWidget& window);

// A window manager answers at once, in well under a millisecond on an idle desktop. On a loaded
// machine it may wait its turn for longer: openbox took more than 200 ms beside a parallel build
// with every core busy (a load of some 50 on 15 cores), and the window then opened centred by its
// client area, a title bar's height too low. A second bounds what a manager that never answers
// costs the start.
inline constexpr int kFrameExtentsWaitMs = 1000;

}  // namespace ldfo
