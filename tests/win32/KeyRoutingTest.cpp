// The keyboard rules of the main window, decided before a control sees the key.

#include <gtest/gtest.h>

#include "ui/win32/window/KeyRouting.h"

using namespace ldfo::win32;

namespace {

// Feeds RouteKeyDown and CycleNeighbour with rows of plain values and compares their answers; no
// window is created. A KeyCase row pairs a kind of focused control, a key and the held modifiers
// with the expected route. A CycleCase row pairs a position among nine controls and a direction
// with the position that follows. GoogleTest turns each row into a test of its own, so one failing
// rule does not hide the others.
constexpr Modifiers kNone{};
// The initializers are positional: Shift, Control, Alt. Reordering the members of Modifiers would
// still compile but change what these constants mean.
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kControl{false, true, false};
constexpr Modifiers kAlt{false, false, true};
constexpr unsigned kKeySpace = 0x20;
constexpr unsigned kKeyA = 0x41;

struct KeyCase {
  const char* name;
  FocusKind focus;
  unsigned key;
  Modifiers modifiers;
  KeyRoute route;
};

// The same key can have different routes, depending on the focus: Right gives FocusNext on a
// button but PassOn in a field, where the caret needs it. Modifiers matter too: on a button plain
// Enter gives ClickFocused, Shift or Ctrl with Enter gives Swallow, and Alt with Enter gives
// PassOn.
const KeyCase kKeyCases[] = {
    {"TabInFieldMovesOn", FocusKind::InputField, kKeyTab, kNone, KeyRoute::FocusNext},
    {"ShiftTabInFieldMovesBack", FocusKind::InputField, kKeyTab, kShift, KeyRoute::FocusPrevious},
    {"TabInResultBoxMovesOn", FocusKind::ResultBox, kKeyTab, kNone, KeyRoute::FocusNext},
    {"TabOnButtonMovesOn", FocusKind::Button, kKeyTab, kNone, KeyRoute::FocusNext},
    {"ShiftTabOnButtonMovesBack", FocusKind::Button, kKeyTab, kShift, KeyRoute::FocusPrevious},
    {"CtrlTabDoesNothing", FocusKind::InputField, kKeyTab, kControl, KeyRoute::Swallow},
    {"RightOnButtonMovesOn", FocusKind::Button, kKeyRight, kNone, KeyRoute::FocusNext},
    {"DownOnButtonMovesOn", FocusKind::Button, kKeyDown, kNone, KeyRoute::FocusNext},
    {"LeftOnButtonMovesBack", FocusKind::Button, kKeyLeft, kNone, KeyRoute::FocusPrevious},
    {"UpOnButtonMovesBack", FocusKind::Button, kKeyUp, kNone, KeyRoute::FocusPrevious},
    {"RightInFieldMovesTheCaret", FocusKind::InputField, kKeyRight, kNone, KeyRoute::PassOn},
    {"LeftInFieldMovesTheCaret", FocusKind::InputField, kKeyLeft, kNone, KeyRoute::PassOn},
    {"ShiftLeftInFieldSelects", FocusKind::InputField, kKeyLeft, kShift, KeyRoute::PassOn},
    {"DownInResultBoxMovesTheCaret", FocusKind::ResultBox, kKeyDown, kNone, KeyRoute::PassOn},
    {"UpInResultBoxMovesTheCaret", FocusKind::ResultBox, kKeyUp, kNone, KeyRoute::PassOn},
    {"EnterOnButtonClicksIt", FocusKind::Button, kKeyReturn, kNone, KeyRoute::ClickFocused},
    {"ShiftEnterOnButtonDoesNothing", FocusKind::Button, kKeyReturn, kShift, KeyRoute::Swallow},
    {"CtrlEnterOnButtonDoesNothing", FocusKind::Button, kKeyReturn, kControl, KeyRoute::Swallow},
    {"EnterInFieldDoesNothing", FocusKind::InputField, kKeyReturn, kNone, KeyRoute::Swallow},
    {"CtrlEnterInFieldDoesNothing", FocusKind::InputField, kKeyReturn, kControl, KeyRoute::Swallow},
    {"EnterInResultBoxDoesNothing", FocusKind::ResultBox, kKeyReturn, kNone, KeyRoute::Swallow},
    {"EscOnButtonDoesNothing", FocusKind::Button, kKeyEscape, kNone, KeyRoute::Swallow},
    {"EscInFieldDoesNothing", FocusKind::InputField, kKeyEscape, kNone, KeyRoute::Swallow},
    {"EscInResultBoxDoesNothing", FocusKind::ResultBox, kKeyEscape, kNone, KeyRoute::Swallow},
    // The button clicks on Space itself, when the key is released.
    {"SpaceIsTheButtons", FocusKind::Button, kKeySpace, kNone, KeyRoute::PassOn},
    {"LettersAreTheFields", FocusKind::InputField, kKeyA, kNone, KeyRoute::PassOn},
    {"CtrlLetterIsTheFields", FocusKind::InputField, kKeyA, kControl, KeyRoute::PassOn},
    // Keys with Alt belong to the system: the window menu, Alt+F4.
    {"AltArrowOnButtonIsTheSystems", FocusKind::Button, kKeyRight, kAlt, KeyRoute::PassOn},
    {"AltEnterIsTheSystems", FocusKind::Button, kKeyReturn, kAlt, KeyRoute::PassOn},
    // Outside the form's controls nothing is routed.
    {"TabElsewhereIsLeftAlone", FocusKind::Other, kKeyTab, kNone, KeyRoute::PassOn},
    {"EnterElsewhereIsLeftAlone", FocusKind::Other, kKeyReturn, kNone, KeyRoute::PassOn},
};

class KeyRouting : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyRouting, TakesTheKeyAsTheWindowsRulesSay) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(RouteKeyDown(c.focus, c.key, c.modifiers), c.route);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRouting, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                           // The row's name becomes part of the test's name, so it must be unique
                           // in the table and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

struct CycleCase {
  std::size_t index;
  bool forward;
  std::size_t expected;
};

// With nine controls the valid positions are 0 to 8. The rows at the ends matter most: forward
// from 8 gives 0, and backward from 0 gives 8. The index is unsigned, so a plain 0 - 1 would
// become a huge number instead of -1.
const CycleCase kCycleCases[] = {
    {0, true, 1}, {7, true, 8}, {8, true, 0}, {1, false, 0}, {0, false, 8}, {8, false, 7},
};

class TabCycle : public testing::TestWithParam<CycleCase> {};

TEST_P(TabCycle, WrapsAroundTheNineControls) {
  const CycleCase& c = GetParam();
  EXPECT_EQ(CycleNeighbour(c.index, 9, c.forward), c.expected);
}

// No name function is given here, so GoogleTest numbers the tests by row from 0: number 2 is the
// step from 8 forward to 0.
INSTANTIATE_TEST_SUITE_P(Places, TabCycle, testing::ValuesIn(kCycleCases));

}  // namespace
