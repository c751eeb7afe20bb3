// The launcher's show command (the start-up record's wShowWindow), and minimizing and restoring
// the application from the window.

#include <string>

#include "tests/win32/driver/FramePart.h"
#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Wait.h"

namespace ldfo::driver {

namespace {

enum class Shown { Normal, Maximized, Minimized };

struct ShowCase {
  const char* name;
  int showCommand;
  Shown shown;
};

// What the user sees: the window normal and active; maximized (although it has no Maximize
// button); or only the taskbar entry, the application minimized and the window hidden, without
// taking the activation from the window that had it.
bool Is(Run& run, Shown shown) {
  HWND form = run.Form().Handle();
  HWND application = run.ApplicationWindow();
  switch (shown) {
    case Shown::Normal:
      return IsWindowVisible(form) && !IsZoomed(form) && !IsIconic(form) &&
             !IsIconic(application) && GetForegroundWindow() == form;
    case Shown::Maximized:
      return IsWindowVisible(form) && IsZoomed(form);
    case Shown::Minimized:
      return IsIconic(application) && !IsWindowVisible(form) && GetForegroundWindow() != form;
  }
  return false;
}

}  // namespace

void CheckShowCommands(Driver& driver) {
  Report& report = driver.report;
  report.Section("Show commands");
  static constexpr ShowCase kCases[] = {
      {"no show command (SW_SHOWDEFAULT)", kNoShowCommand, Shown::Normal},
      {"SW_SHOWNORMAL", SW_SHOWNORMAL, Shown::Normal},
      {"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED, Shown::Maximized},
      {"SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE, Shown::Minimized},
      // Every other value leaves the window as its form shows it.
      {"SW_SHOWMINIMIZED", SW_SHOWMINIMIZED, Shown::Normal},
      {"SW_HIDE", SW_HIDE, Shown::Normal},
  };
  for (const ShowCase& c : kCases) {
    Run run(driver, c.showCommand, false);
    if (!report.Check(run.Process().Form() != nullptr, std::string(c.name) + ": started")) continue;
    const char* shown = c.shown == Shown::Normal      ? "the window normal and active"
                        : c.shown == Shown::Maximized ? "the window maximized"
                                                      : "only the taskbar entry, not activated";
    report.Check(WaitFor([&] { return Is(run, c.shown); }), std::string(c.name) + ": " + shown);
    if (c.shown == Shown::Minimized) {
      PostMessageW(run.ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
      report.Check(WaitFor([&] { return Is(run, Shown::Normal); }),
                   "  Restore on the taskbar entry shows the window, active");
    }
  }

  report.Section("Minimizing the window minimizes the application");
  Run run(driver);
  if (!report.Check(run.Ready(), "started")) return;
  HWND form = run.Form().Handle();
  RECT before;
  GetWindowRect(form, &before);
  auto minimize = FindFramePart(form, HTMINBUTTON);
  if (report.Check(minimize.has_value(), "the title bar's Minimize button is found")) {
    ClickScreen(*minimize);
    report.Check(WaitFor([&] { return IsIconic(run.ApplicationWindow()) && !IsWindowVisible(form); }),
                 "a click on Minimize: the application minimized, the window hidden");
    PostMessageW(run.ApplicationWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
    report.Check(WaitFor([&] { return Is(run, Shown::Normal); }),
                 "Restore on the taskbar entry shows it again");
    RECT after;
    GetWindowRect(form, &after);
    report.Check(EqualRect(&before, &after), "where it was");
  }
}

}  // namespace ldfo::driver
