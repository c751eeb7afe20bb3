// The keyboard: Tab and Shift+Tab round the whole tab order, the arrows on the buttons, Enter,
// Space and Esc where they do and do not act, and the selection a field gets by the keyboard
// and by a click.

#include <string>

#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Text.h"

namespace ldfo::driver {

namespace {

// One row of the focus checks: the control the key is pressed on, the key, whether Shift is held,
// and the control that must have the focus afterwards.
struct Step {
  std::string_view from;
  WORD key;
  bool shift;
  std::string_view to;
};

// Serves only the report's wording. A key without a name here shows its number, so VK_RETURN would
// read "key 13".
std::string KeyName(WORD key, bool shift) {
  std::string name = shift ? "Shift+" : "";
  switch (key) {
    case VK_TAB: return name + "Tab";
    case VK_LEFT: return name + "Left";
    case VK_RIGHT: return name + "Right";
    case VK_UP: return name + "Up";
    case VK_DOWN: return name + "Down";
    default: return name + "key " + std::to_string(key);
  }
}

// Only the Edit controls count as fields. Memo1 does not, so entering it by the keyboard is not
// checked for a selection. A name shorter than four characters is compared as it is and does not
// throw.
bool IsField(std::string_view name) { return name.substr(0, 4) == "Edit"; }

// One key, and where the focus must be after it: a field entered by the keyboard has its whole
// text selected; a button with the focus, and only it, has the default frame.
void CheckStep(Report& report, Run& run, const Step& step) {
  // If the starting control cannot be reached, the step ends here, because the key would be
  // pressed on some other control and the result would say nothing about this one.
  if (!run.TabTo(step.from)) {
    report.Check(false, "the focus reaches " + std::string(step.from));
    return;
  }
  if (step.shift)
    Press(step.key, {VK_SHIFT});
  else
    Press(step.key);
  // SendInput returns before the program has handled the key, so the focus is read only after the
  // flush.
  run.Flush();
  const std::string what = KeyName(step.key, step.shift) + " on " + std::string(step.from) +
                           " goes to " + std::string(step.to);
  const std::string_view focus = run.Form().FocusName();
  // With the focus in the wrong place, the selection and frame checks would only repeat the same
  // failure.
  if (!report.Check(focus == step.to, what, std::string(focus))) return;
  if (IsField(step.to))
    report.Check(run.Form().WholeTextSelected(step.to),
                 "  and selects " + std::string(step.to) + "'s whole text");
  // Both buttons are compared on every step: when the focus goes to Edit1, neither may be framed;
  // when it goes to Button1, that one must be and Button2 must not. Only a mismatch is reported,
  // so a good step adds no line here.
  for (std::string_view button : {"Button1", "Button2"})
    if (run.Form().IsDefaultButton(button) != (button == step.to))
      report.Check(false, "  the default frame only on the focused button",
                   std::string(button) + (run.Form().IsDefaultButton(button) ? " framed"
                                                                             : " not framed"));
}

}  // namespace

// All sections share one run and one window, and each leaves its focus and texts to the next. The
// last section still compares Memo1 with the text taken before the Enter and Esc checks, so
// nothing in between may start a calculation.
void CheckKeyboard(Driver& driver, Run& run) {
  Report& report = driver.report;
  report.Section("Keyboard: Tab and Shift+Tab round the tab order");
  for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
    // The remainder closes the ring: i = 0 tests entry 2 to entry 3, and the last i tests entry 1
    // to entry 2, so each neighbouring pair is tested once, the step from the last entry to the
    // first included.
    const std::string_view from = kTabOrder[(i + 2) % kTabOrder.size()];  // from Edit1 on
    const std::string_view to = kTabOrder[(i + 3) % kTabOrder.size()];
    CheckStep(report, run, {from, VK_TAB, false, to});
  }
  for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
    const std::size_t n = kTabOrder.size();
    // The same ring backwards: i = 0 tests entry 2 to entry 1, and i = 2 tests entry 0 to the last
    // entry. The size is added before subtracting because the indexes are unsigned and would wrap
    // below zero from i = 3 on.
    const std::string_view from = kTabOrder[(2 + n - i) % n];
    const std::string_view to = kTabOrder[(2 + n - i - 1) % n];
    CheckStep(report, run, {from, VK_TAB, true, to});
  }

  report.Section("Keyboard: arrows on the buttons");
  // Right and Down go forward, Left and Up go back. The arrows do not stay within the pair of
  // buttons: they leave it for Memo1 on one side and Edit1 on the other.
  static constexpr Step kArrowSteps[] = {
      {"Button1", VK_RIGHT, false, "Button2"}, {"Button1", VK_DOWN, false, "Button2"},
      {"Button1", VK_LEFT, false, "Memo1"},    {"Button1", VK_UP, false, "Memo1"},
      {"Button2", VK_RIGHT, false, "Edit1"},   {"Button2", VK_DOWN, false, "Edit1"},
      {"Button2", VK_LEFT, false, "Button1"},  {"Button2", VK_UP, false, "Button1"},
  };
  for (const Step& step : kArrowSteps) CheckStep(report, run, step);

  report.Section("Keyboard: arrows in a field move the caret");
  run.TabTo("Edit5");
  // Entering by Tab selects the whole text, so Home first drops the selection and puts the caret
  // at 0; two Rights then give 2..2.
  Press(VK_HOME);
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  run.Flush();
  {
    const auto [start, end] = run.Form().Selection("Edit5");
    report.Check(run.Form().FocusName() == "Edit5" && start == 2 && end == 2,
                 "Home, Right, Right in Edit5: the caret after the second character, the focus "
                 "stays",
                 std::string(run.Form().FocusName()) + " " + std::to_string(start) + ".." +
                     std::to_string(end));
  }

  report.Section("Keyboard: Enter and Esc do nothing outside the buttons");
  // The texts are taken once, before the first key, and every row is held against them, so a
  // change made by one key also fails the rows after it.
  const std::string memoBefore = run.Form().Text("Memo1");
  const auto textsBefore = run.Form().FieldTexts();
  struct Quiet {
    std::string_view where;
    WORD key;
    const char* keyName;
  };
  // Enter is tried only away from the buttons, while Esc is tried on them too.
  static constexpr Quiet kQuietKeys[] = {
      {"Edit1", VK_RETURN, "Enter"}, {"Edit6", VK_RETURN, "Enter"},
      {"Memo1", VK_RETURN, "Enter"}, {"Edit3", VK_ESCAPE, "Esc"},
      {"Memo1", VK_ESCAPE, "Esc"},   {"Button2", VK_ESCAPE, "Esc"},
      {"Button1", VK_ESCAPE, "Esc"},
  };
  for (const Quiet& quiet : kQuietKeys) {
    run.TabTo(quiet.where);
    Press(quiet.key);
    run.Flush();
    report.Check(run.Process().Running() && run.Process().Boxes().empty() &&
                     run.Form().FocusName() == quiet.where &&
                     run.Form().Text("Memo1") == memoBefore &&
                     run.Form().FieldTexts() == textsBefore,
                 std::string(quiet.keyName) + " in " + std::string(quiet.where) +
                     ": no calculation, no box, the window stays, the focus stays",
                 std::string(run.Form().FocusName()));
  }

  report.Section("Keyboard: a click places the caret, Tab selects");
  run.Form().Click("Edit3");
  run.Flush();
  {
    const auto [start, end] = run.Form().Selection("Edit3");
    // Where the caret lands depends on the place clicked, so only an empty selection is asked for,
    // not a position.
    report.Check(run.Form().FocusName() == "Edit3" && start == end,
                 "a click into Edit3 gives it the focus with nothing selected",
                 std::to_string(start) + ".." + std::to_string(end));
  }
  // This Tab starts from the focus the click left in Edit3; a TabTo in between would enter the
  // field by the keyboard and spoil the comparison.
  Press(VK_TAB);
  run.Flush();
  report.Check(run.Form().FocusName() == "Edit4" && run.Form().WholeTextSelected("Edit4"),
               "Tab from there selects Edit4's whole text");
  Press(VK_TAB, {VK_SHIFT});
  run.Flush();
  report.Check(run.Form().FocusName() == "Edit3" && run.Form().WholeTextSelected("Edit3"),
               "Shift+Tab back selects Edit3's whole text, where the click selected none");
  // Edit4 was wholly selected by the Tab above and has lost the focus since, so this shows that a
  // click drops the old selection.
  run.Form().Click("Edit4");
  run.Flush();
  {
    const auto [start, end] = run.Form().Selection("Edit4");
    report.Check(start == end, "a click into Edit4, which Tab left selected, selects nothing",
                 std::to_string(start) + ".." + std::to_string(end));
  }

  report.Section("Keyboard: the result box is read-only");
  run.TabTo("Memo1");
  Type(L"x");
  Press(VK_BACK);
  Press(VK_DELETE);
  // The virtual key of a letter is its capital's character code, so 'V' here means the key and not
  // a typed capital.
  Press('V', {VK_CONTROL});
  run.Flush();
  report.Check(run.Form().Text("Memo1") == memoBefore && run.Form().FocusName() == "Memo1",
               "typing, Backspace, Delete and Ctrl+V in Memo1 change nothing",
               run.Form().Text("Memo1"));
}

}  // namespace ldfo::driver
