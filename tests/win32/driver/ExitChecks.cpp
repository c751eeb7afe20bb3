// Every way of ending the program, each on a start of its own: the process ends, with exit
// code 0, and nothing asks first.

#include <string>

#include "tests/win32/driver/ErrorBox.h"
#include "tests/win32/driver/FramePart.h"
#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Wait.h"

namespace ldfo::driver {

namespace {

struct ExitCase {
  const char* name;
  void (*act)(Run& run);
};

void SendEndOfSession(Run& run) {
  // What Windows does at log-off: every top-level window is asked, then told.
  DWORD_PTR agreed = 0;
  HWND windows[] = {run.ApplicationWindow(), run.Form().Handle()};
  bool allAgreed = true;
  for (HWND window : windows) {
    agreed = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000,
                        &agreed);
    allAgreed = allAgreed && agreed != 0;
  }
  if (!allAgreed) return;
  for (HWND window : windows)
    if (IsWindow(window))
      SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000,
                          &agreed);
}

const ExitCase kExits[] = {
    {"a click on Exit", [](Run& run) { run.Form().Click("Button1"); }},
    {"Space on Exit", [](Run& run) {
       run.TabTo("Button1");
       Press(VK_SPACE);
     }},
    {"Enter on Exit", [](Run& run) {
       run.TabTo("Button1");
       Press(VK_RETURN);
     }},
    {"Alt+F4", [](Run& run) { run.AltChord(VK_F4); }},
    {"a click on the title bar's Close button", [](Run& run) {
       if (auto close = FindFramePart(run.Form().Handle(), HTCLOSE)) ClickScreen(*close);
     }},
    {"the Close button's command (WM_SYSCOMMAND SC_CLOSE)", [](Run& run) {
       PostMessageW(run.Form().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
     }},
    // Close is chosen by its underlined letter: Wine adds an entry of its own at the menu's
    // end, so the last entry is not Close there.
    {"Close in the window menu (Alt+Space, C)", [](Run& run) {
       run.AltChord(VK_SPACE);
       Press('C');
     }},
    {"Close on the taskbar entry (SC_CLOSE to the application window)", [](Run& run) {
       PostMessageW(run.ApplicationWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
     }},
    {"the end of the session (WM_QUERYENDSESSION, WM_ENDSESSION)", SendEndOfSession},
};

}  // namespace

void CheckExits(Driver& driver) {
  Report& report = driver.report;
  report.Section("Exit paths");
  for (const ExitCase& exit : kExits) {
    Run run(driver);
    if (!report.Check(run.Ready(), std::string(exit.name) + ": started")) continue;
    exit.act(run);
    const DWORD code = run.Process().WaitForExit(kWaitMilliseconds);
    std::string boxes;
    for (HWND box : run.Process().Boxes()) boxes += " \"" + ReadErrorBox(box).text + "\"";
    report.Check(code == 0, std::string(exit.name) + ": the program ends with exit code 0",
                 code == STILL_ACTIVE ? std::string("still running, ") +
                                            std::to_string(run.Process().Boxes().size()) +
                                            " boxes" + boxes
                                      : "exit code " + std::to_string(code));
  }
}

}  // namespace ldfo::driver
