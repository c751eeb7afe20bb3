// ldfo.exe: the crystal calculator's window on Windows.

#include <windows.h>

#include "ui/win32/shell/ProgramMain.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return ldfo::win32::RunProgram(instance);
}
