#pragma once
// The program's main routine on Windows.

#include <windows.h>

namespace ldfo::win32 {

// Prepares the process (the float unit, the launcher's show command, the decimal separator),
// makes the application window with its title and the main window, applies the show command,
// runs the event loop and returns the exit code: 0 once the main window has been closed. An
// error outside every event handler ends the process with exit code 1 instead.
int RunProgram(HINSTANCE instance);

}  // namespace ldfo::win32
