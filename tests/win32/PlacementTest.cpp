// Where the main window first appears, from the screen's and the window's outer sizes.

#include <gtest/gtest.h>

#include "ui/win32/window/ScreenPlacement.h"

using namespace ldfo::win32;

namespace {

struct PlacementCase {
  const char* name;
  int screenWidth, screenHeight, outerWidth, outerHeight;
  Origin expected;
};

const PlacementCase kCases[] = {
    {"Centred", 1024, 768, 444, 427, {290, 170}},
    // Integer halves: the odd pixel goes to the right and the bottom.
    {"OddDifferenceRoundsDown", 1025, 769, 444, 426, {290, 171}},
    {"ExactFit", 444, 427, 444, 427, {0, 0}},
    // On a screen smaller than the window its corner lands at the screen's corner.
    {"NarrowScreen", 400, 768, 444, 427, {0, 170}},
    {"LowScreen", 1024, 300, 444, 427, {290, 0}},
    {"SmallScreen", 320, 240, 444, 427, {0, 0}},
    // A difference of -1 halves to 0 in C++'s truncating division; it must not become -1.
    {"OnePixelTooSmall", 443, 426, 444, 427, {0, 0}},
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, CentresOnTheWholeScreenOrTakesItsCorner) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(CentredOrigin(c.screenWidth, c.screenHeight, c.outerWidth, c.outerHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, Placement, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
