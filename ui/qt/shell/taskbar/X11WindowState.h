#pragma once
// The window manager states (_NET_WM_STATE) a window asks for before it is mapped, beyond those
// Qt writes itself, and the X11 window manager's own questions about a desktop.

#include <QString>
#include <initializer_list>

class QWindow;

namespace ldfo {

// Adds the named states (such as "_NET_WM_STATE_SKIP_TASKBAR") to the window's _NET_WM_STATE,
// keeping those already there. For a window that is not yet mapped: the window manager reads
// the property when it maps the window, and Qt keeps what it finds there when it adds its own.
// Does nothing off X11 or before the window has its native window.
void AddWindowManagerStates(const QWindow& window, std::initializer_list<const char*> states);

// Makes window a transient of owner (WM_TRANSIENT_FOR). Qt writes the property only for dialogs
// and tools, and takes it away from any other window each time it shows it; so this is done
// after each show, and the window manager, which follows the property on a mapped window,
// takes the change. Does nothing off X11 or before both windows have their native windows.
void SetTransientFor(const QWindow& window, const QWindow& owner);

// The running window manager's name as it gives it (_NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK names: "Openbox", "Xfwm4", "KWin"); empty off X11 or without one.
QString WindowManagerName();

}  // namespace ldfo
