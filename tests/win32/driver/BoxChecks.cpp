/*
 * Reads an open error box from outside the program, then closes it by one chosen user action,
 * recording each finding in the report. The reading comes first because the box's parts and the
 * disabled form can be observed only while it is up. A missing box ends the checks early; a wrong
 * text, caption or owner is recorded and the dismissal still goes ahead.
 */
#include "tests/win32/driver/BoxChecks.h"

#include <string>

#include "tests/win32/driver/ErrorBox.h"
#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Wait.h"

namespace ldfo::driver {

std::string_view NameOf(Dismissal dismissal) {
  switch (dismissal) {
    case Dismissal::Enter: return "Enter";
    case Dismissal::Escape: return "Esc";
    case Dismissal::OkClick: return "a click on OK";
    case Dismissal::AltF4: return "Alt+F4";
    case Dismissal::CloseCommand: return "its Close button (SC_CLOSE)";
  }
  // Reached only by a value outside the enumeration; the view is then empty.
  return {};
}

bool CheckErrorBox(Report& report, Run& run, std::string_view message, Dismissal dismissal,
                   std::string_view focusBefore) {
  HWND window = run.Process().WaitForBox();
  if (!report.Check(window != nullptr, "one box appears", std::to_string(run.Process().Boxes().size()) + " boxes"))
    return false;
  // The box can exist before it is active. A timeout here is not reported at once: the foreground
  // check below records it.
  WaitFor([&] { return GetForegroundWindow() == window; });
  const ErrorBox box = ReadErrorBox(window);
  report.Check(box.text == message, "  text \"" + std::string(message) + "\"", box.text);
  report.Check(box.caption == kTitle, "  caption \"Ld & Fo\"", box.caption);
  report.Check(box.buttons.size() == 1 && box.buttons[0] == "OK", "  one button, OK",
               box.buttons.empty() ? "none" : box.buttons[0]);
  report.Check(box.hasIcon, "  an icon beside the text");
  report.Check(box.owner == run.ApplicationWindow(), "  owned by the application window");
  report.Check(!IsWindowEnabled(run.Form().Handle()), "  TForm1 is disabled while it is open");
  report.Check(GetForegroundWindow() == window, "  the box is the active window");

  switch (dismissal) {
    case Dismissal::Enter: Press(VK_RETURN); break;
    case Dismissal::Escape: Press(VK_ESCAPE); break;
    case Dismissal::OkClick: ClickScreen(OkButtonCentre(window)); break;
    case Dismissal::AltF4: run.AltChord(VK_F4); break;
    // Posted, not sent, so the driver does not wait for the box to handle it.
    case Dismissal::CloseCommand: PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
  }
  const bool gone = run.Process().WaitForNoBox();
  report.Check(gone, "  " + std::string(NameOf(dismissal)) + " dismisses it");
  HWND form = run.Form().Handle();
  // Both conditions must hold in the same poll, since the form may be enabled before it is active.
  report.Check(WaitFor([&] { return IsWindowEnabled(form) && GetForegroundWindow() == form; }),
               "  TForm1 is enabled and active again");
  report.Check(run.WaitFocus(focusBefore), "  the focus is back on " + std::string(focusBefore),
               std::string(run.Form().FocusName()));
  report.Check(run.Process().Running(), "  the program runs on");
  // Tells only whether the box went; failed checks of its content or of the focus do not change
  // it.
  return gone;
}

}  // namespace ldfo::driver
