#pragma once
// The launcher's show command: how a shortcut or another program asked the first window to
// appear (normal, maximized, minimized).

namespace ldfo::win32 {

// From the process's start-up record: its show-window value where the launcher set one
// (STARTF_USESHOWWINDOW), else SW_SHOWDEFAULT.
int LauncherShowCommand();

}  // namespace ldfo::win32
