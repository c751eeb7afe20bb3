// A program that meets an error outside every event handler, as ldfo.exe would at start-up: the
// last-resort report shows its box and ends the process with exit code 1.

#include <windows.h>

#include "calc/Errors.h"
#include "ui/win32/shell/errors/FatalErrorReport.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ldfo::win32::ReportFatalError(std::make_exception_ptr(ldfo::EOverflow("Floating point overflow")),
                                reinterpret_cast<const void*>(0x1400012ABull));
}
