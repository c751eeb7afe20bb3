#pragma once

namespace ldfo {
// What the Qt platform layer needs to know before the application object exists.

// The window is laid out in device pixels: its client area, every control's rectangle and the
// pixel heights of its fonts must come out the same on any screen. Qt 6 scales widgets by the
// screen's DPI unless told otherwise before QApplication is created, so the main routine calls
// this first.
void PrepareWindowPlatform();

}  // namespace ldfo
