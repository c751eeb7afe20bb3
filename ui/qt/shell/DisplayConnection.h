#pragma once
// Whether the X11 display the program is to open answers, asked before Qt opens it: Qt's X11
// platform ends the process with an abort and its own words when it cannot connect, where the
// program says why in its own report and ends with exit code 1.

namespace ldfo {

// When Qt will open its X11 platform alone (QT_QPA_PLATFORM "xcb" or "xcb:<options>", or unset
// outside a Wayland session), connects to the display DISPLAY names and closes the connection
// again. Throws std::runtime_error "cannot open the display: DISPLAY is not set" when DISPLAY is
// unset or empty, and "cannot open the display \"<DISPLAY>\"" when no server answers there.
// Elsewhere (the offscreen platform, Wayland, a list of platforms to try) it does nothing.
void RequireDisplay();

}  // namespace ldfo
