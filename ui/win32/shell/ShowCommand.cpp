/*
 * Reads the process's start-up record, whose wShowWindow means something only when
 * STARTF_USESHOWWINDOW is set.
 */
#include "ui/win32/shell/ShowCommand.h"

#include <windows.h>

namespace ldfo::win32 {

int LauncherShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace ldfo::win32
