// Two of the Windows front end's rules that Wine cannot show, having one monitor and no
// Middle-East support: the reading order of the window and its controls, and where the
// application window stands while the error box is open.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/win32/shell/errors/BoxMonitor.h"
#include "ui/win32/window/ReadingOrder.h"

using namespace ldfo::win32;

namespace {

struct ReadingOrderCase {
  const char* name;
  bool leftToRight, middleEastEnabled;
  DWORD expected;
};

const ReadingOrderCase kReadingOrders[] = {
    // Right to left, the scroll bar on the left; nothing that mirrors or right-aligns.
    {"RightToLeftWhereMiddleEastIsOn", false, true, WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
    {"LeftToRightWhereItIsOff", false, false, 0},
    // Button1 reads left to right everywhere.
    {"LeftToRightControlWhereItIsOn", true, true, 0},
    {"LeftToRightControlWhereItIsOff", true, false, 0},
};

class ReadingOrder : public testing::TestWithParam<ReadingOrderCase> {};

TEST_P(ReadingOrder, IsRightToLeftOnlyWhereTheSystemHasIt) {
  const ReadingOrderCase& c = GetParam();
  const DWORD style = ReadingOrderExStyle(c.leftToRight, c.middleEastEnabled);
  EXPECT_EQ(style, c.expected);
  EXPECT_EQ(style & (WS_EX_LAYOUTRTL | WS_EX_RIGHT), 0u);
}

INSTANTIATE_TEST_SUITE_P(Systems, ReadingOrder, testing::ValuesIn(kReadingOrders),
                         [](const auto& info) { return std::string(info.param.name); });

struct MonitorCase {
  const char* name;
  bool sameMonitor;
  RECT activeMonitor;
  std::optional<POINT> expected;
};

const MonitorCase kMonitors[] = {
    {"OneMonitorStays", true, {0, 0, 1920, 1080}, std::nullopt},
    {"MonitorOnTheRight", false, {1920, 0, 3840, 1080}, POINT{2880, 540}},
    // Left of and above the primary monitor the coordinates are negative.
    {"MonitorOnTheLeft", false, {-1280, 0, 0, 1024}, POINT{-640, 512}},
    {"MonitorAbove", false, {0, -1080, 1920, 0}, POINT{960, -540}},
    {"SmallerMonitorBelowRight", false, {1920, 1080, 2944, 1848}, POINT{2432, 1464}},
};

class BoxMonitor : public testing::TestWithParam<MonitorCase> {};

TEST_P(BoxMonitor, PutsTheApplicationWindowAtTheCentreOfTheActiveWindowsMonitor) {
  const MonitorCase& c = GetParam();
  const std::optional<POINT> place = BoxHomeWhileOpen(c.sameMonitor, c.activeMonitor);
  ASSERT_EQ(place.has_value(), c.expected.has_value());
  if (place) {
    EXPECT_EQ(place->x, c.expected->x);
    EXPECT_EQ(place->y, c.expected->y);
  }
}

INSTANTIATE_TEST_SUITE_P(Monitors, BoxMonitor, testing::ValuesIn(kMonitors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
