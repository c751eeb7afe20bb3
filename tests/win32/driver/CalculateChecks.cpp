// Calculate through the window: every case of the calculation's own table (the texts typed
// into the six fields, Calculate pressed with Enter, Space or the mouse), with its result in
// the result box or its message in the error box; and the window while a box is open.

#include <string>

#include "tests/calc/CalculateCases.h"
#include "tests/win32/driver/BoxChecks.h"
#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Screenshot.h"
#include "tests/win32/driver/Text.h"

namespace ldfo::driver {

namespace {

enum class Trigger { Enter, Space, Click };

std::string_view NameOf(Trigger press) {
  switch (press) {
    case Trigger::Enter: return "Enter";
    case Trigger::Space: return "Space";
    case Trigger::Click: return "a click";
  }
  return {};
}

// Enter and Space go to whichever control has the focus, so the caller must have put it on
// Calculate first. The click finds the button by its place and needs no focus.
void PressCalculate(Run& run, Trigger press) {
  switch (press) {
    case Trigger::Enter: Press(VK_RETURN); break;
    case Trigger::Space: Press(VK_SPACE); break;
    case Trigger::Click: run.Form().Click("Button2"); break;
  }
}

// The result box shows a result's line breaks, single carriage returns, as CR LF.
std::string AsShown(const std::string& result) {
  std::string shown;
  // For example "\rA\rB" becomes "\r\nA\r\nB"; other characters pass through unchanged.
  for (char c : result) shown += c == '\r' ? std::string("\r\n") : std::string(1, c);
  return shown;
}

}  // namespace

void CheckCalculations(Driver& driver, Run& run) {
  Report& report = driver.report;
  static constexpr Trigger kPresses[] = {Trigger::Click, Trigger::Enter, Trigger::Space};
  static constexpr Dismissal kDismissals[] = {Dismissal::Enter, Dismissal::Escape,
                                              Dismissal::OkClick, Dismissal::AltF4,
                                              Dismissal::CloseCommand};
  // Two separate counters spread the ways of pressing and of dismissing over the cases. The first
  // moves on with each case whose fields were filled: click, Enter, Space, click again. The second
  // moves on only with a case that ends in a box, so the five dismissals follow in turn however
  // many results lie between.
  std::size_t presses = 0, dismissals = 0;
  // With no path given the picture counts as taken already; otherwise the first case that gives a
  // result is the one saved.
  bool screenshotTaken = driver.options.screenshot.empty();
  for (const CalculateCase& c : CalculateCases()) {
    report.Section(std::string("Calculate: ") + c.name);
    const std::array<std::string, 6> texts(c.texts);
    if (!report.Check(run.SetFields(texts), "the six texts typed into the fields")) continue;
    // Kept for the error branch, where a failed calculation must leave the previous result on
    // show.
    const std::string memoBefore = run.Form().Text("Memo1");
    const Trigger press = kPresses[presses++ % std::size(kPresses)];
    // Without the focus on Calculate the key would reach another control and the checks after it
    // would mean nothing, so the case ends here.
    if (press != Trigger::Click && !run.FocusCalculate()) {
      report.Check(false, "the focus on Calculate", std::string(run.Form().FocusName()));
      continue;
    }
    PressCalculate(run, press);
    run.Flush();
    // A result begins with a carriage return. Any other outcome is taken as an error and must
    // contain ": ", because the box's message is cut out from behind it: "EKind: text" gives
    // "text.".
    const bool isResult = !c.outcome.empty() && c.outcome[0] == '\r';
    if (isResult) {
      report.Check(run.Process().Boxes().empty(), std::string(NameOf(press)) + std::string(" on Calculate: no box"));
      const std::string shown = run.Form().Text("Memo1");
      report.Check(shown == AsShown(c.outcome), "the result box reads \"" +
                                                    Visible(AsShown(c.outcome)) + "\"",
                   shown);
      if (!screenshotTaken) {
        screenshotTaken = true;
        report.Check(SaveWindowPicture(run.Form().Handle(), driver.options.screenshot),
                     "the window saved as a picture");
      }
    } else {
      // "EKind: message": the box shows the message with its full stop.
      const std::string message = c.outcome.substr(c.outcome.find(": ") + 2) + ".";
      const Dismissal dismissal = kDismissals[dismissals++ % std::size(kDismissals)];
      // Nothing is tested here: the line records in the report which press and which kind of error
      // the indented checks below belong to.
      report.Check(true, std::string(NameOf(press)) + std::string(" on Calculate, for ") +
                             c.outcome.substr(0, c.outcome.find(':')));
      // The focus is expected back on Calculate, where both the keys and the click had left it
      // before the box opened.
      CheckErrorBox(report, run, message, dismissal, "Button2");
      report.Check(run.Form().Text("Memo1") == memoBefore, "  the result box kept its text");
      report.Check(run.Form().FieldTexts() == texts, "  the fields kept their texts");
    }
  }

  report.Section("Calculate: the same result leaves the result box as it is");
  {
    const std::array<std::string, 6> defaults(kDefaultTexts);
    // The table's order matters in this block: the first case must be the one for the default
    // texts, and the second must give a result, not an error, that differs from the first.
    const std::string defaultResult = AsShown(CalculateCases().front().outcome);
    run.SetFields(defaults);
    run.FocusCalculate();
    Press(VK_RETURN);
    run.Flush();
    // A part of the result selected with the keyboard: a new text would take the selection
    // with it, the same text keeps it.
    run.TabTo("Memo1");
    // The result starts with a line break, so its first line is empty. From the start of the text,
    // Shift+Down takes in only that CR LF and Shift+Right one character more, which makes the
    // selection 0..3.
    Press(VK_HOME, {VK_CONTROL});
    Press(VK_DOWN, {VK_SHIFT});
    Press(VK_RIGHT, {VK_SHIFT});
    run.Flush();
    const auto selected = run.Form().Selection("Memo1");
    report.Check(run.Form().Text("Memo1") == defaultResult && selected.first != selected.second,
                 "the default result, part of it selected in Memo1",
                 std::to_string(selected.first) + ".." + std::to_string(selected.second));
    run.FocusCalculate();
    Press(VK_SPACE);
    run.Flush();
    // An edit control keeps its selection while the focus is elsewhere, so it can be compared
    // after Calculate was pressed.
    const auto after = run.Form().Selection("Memo1");
    report.Check(run.Form().Text("Memo1") == defaultResult && after == selected,
                 "Calculate again with the same texts: the text and its selection untouched",
                 std::to_string(after.first) + ".." + std::to_string(after.second));
    const CalculateCase& other = CalculateCases()[1];
    run.SetFields(std::array<std::string, 6>(other.texts));
    run.FocusCalculate();
    Press(VK_SPACE);
    run.Flush();
    const auto replaced = run.Form().Selection("Memo1");
    report.Check(run.Form().Text("Memo1") == AsShown(other.outcome) && replaced != selected,
                 "a different result replaces the text, and the selection with it",
                 std::to_string(replaced.first) + ".." + std::to_string(replaced.second));
  }

  report.Section("Calculate: while a box is open the window takes no input");
  run.SetFields(std::array<std::string, 6>(With(0, "abc")));
  run.FocusCalculate();
  Press(VK_RETURN);
  // The clicks must come while the box is open, so it is waited for first.
  if (HWND box = run.Process().WaitForBox()) {
    // Either click would show if it got through: Exit would end the program, and Calculate would
    // meet the same bad text and could open a second box. Comparing the whole list of boxes also
    // proves that the one left is the same window.
    run.Form().Click("Button1");
    run.Form().Click("Button2");
    run.Flush();
    report.Check(run.Process().Running() && run.Process().Boxes() == std::vector<HWND>{box},
                 "clicks on Exit and Calculate: still the one box, the program running");
    CheckErrorBox(report, run, "'abc' is not a valid floating point value.", Dismissal::Enter,
                  "Button2");
  } else {
    report.Check(false, "a box for 'abc'");
  }
  // The run goes on to other groups of checks after this one, so the fields get their default
  // texts back.
  run.SetFields(std::array<std::string, 6>(kDefaultTexts));
}

}  // namespace ldfo::driver
