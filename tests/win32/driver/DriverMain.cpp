// The Windows UI driver: starts ldfo.exe, drives it with real input and reads it back from
// outside, as a person and a screen reader would, and prints its table of checks. Run beside
// ldfo.exe (under Wine here, on a desktop of its own: tests/win32/wine_desktop.py).
//
//   ldfo_ui_driver --program=ldfo.exe [--screenshot=window.bmp] [--hook=probe.dll]
//                  [--groups=start,keyboard,calculate,names,regional,show,exit]
//
// Exit code 0 when every check passed, 1 when one failed, 2 for a wrong command line.

#include <windows.h>

#include <string>

#include "tests/win32/driver/Regional.h"
#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Text.h"

namespace ldfo::driver {
namespace {

std::wstring BesideDriver(const wchar_t* file) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path);
  directory.resize(directory.find_last_of(L"\\/") + 1);
  return directory + file;
}

bool Wanted(const std::wstring& groups, const wchar_t* group) {
  return groups.empty() || (L"," + groups + L",").find(std::wstring(L",") + group + L",") !=
                               std::wstring::npos;
}

int Main(int argc, wchar_t** argv) {
  Driver driver;
  driver.options.hook = BesideDriver(L"ldfo_ui_probe.dll");
  std::wstring groups;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    auto value = [&](const wchar_t* option) -> const wchar_t* {
      const std::wstring prefix = std::wstring(option) + L"=";
      return argument.rfind(prefix, 0) == 0 ? argv[i] + prefix.size() : nullptr;
    };
    if (auto v = value(L"--program")) driver.options.program = v;
    else if (auto v = value(L"--screenshot")) driver.options.screenshot = v;
    else if (auto v = value(L"--hook")) driver.options.hook = v;
    else if (auto v = value(L"--groups")) groups = v;
    else {
      Print("ldfo_ui_driver: unknown argument " + Narrow(argument) + "\n");
      return 2;
    }
  }
  if (driver.options.program.empty()) {
    Print("usage: ldfo_ui_driver --program=ldfo.exe [--screenshot=FILE.bmp] [--groups=...]\n");
    return 2;
  }

  // The tooltip colour of Windows' own scheme, pale yellow, where Wine's has white like the
  // fields: the result box's colour role is then told apart from a field's on the screen.
  const int role = COLOR_INFOBK;
  const COLORREF paleYellow = RGB(255, 255, 225);
  driver.report.Check(SetSysColors(1, &role, &paleYellow) != FALSE,
                      "the tooltip background set to Windows' pale yellow");
  // The user's settings as under Russian regional settings: the decimal symbol is a comma, in
  // which the form's default texts are written.
  driver.report.Check(SetUserDecimal(L','), "the user's decimal symbol set to ','");
  {
    Run run(driver);
    if (driver.report.Check(run.Ready(), "ldfo.exe starts, shows TForm1 and is active")) {
      if (Wanted(groups, L"start")) CheckStart(driver, run);
      if (Wanted(groups, L"keyboard")) CheckKeyboard(driver, run);
      if (Wanted(groups, L"calculate")) CheckCalculations(driver, run);
      if (Wanted(groups, L"names")) CheckAccessibleNames(driver, run);
      PostMessageW(run.Form().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
      run.Process().WaitForExit(30000);
    }
  }
  if (Wanted(groups, L"regional")) CheckRegionalSettings(driver);
  if (Wanted(groups, L"show")) CheckShowCommands(driver);
  if (Wanted(groups, L"exit")) CheckExits(driver);
  driver.report.Summary();
  return driver.report.Failures() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ldfo::driver

int wmain(int argc, wchar_t** argv) { return ldfo::driver::Main(argc, argv); }
