// The picture as librsvg draws it: marks, bands and texts where the axes say they must be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "batch/plot/PlotColours.h"
#include "batch/plot/PlotLayout.h"
#include "batch/plot/SpreadPlot.h"
#include "tests/batch_plot/DrawnPlot.h"
#include "tests/batch_plot/PlotFixtures.h"
#include "tests/batch_plot/RenderedSvg.h"
#include "tests/batch_plot/SvgQuery.h"

namespace ldfo::batch {
namespace {

bool Neutral(Rgb c) { return c.r == c.g && c.g == c.b; }

bool Near(Rgb a, Rgb b, int within) {
  return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within &&
         std::abs(a.b - b.b) <= within;
}

double OffsetHz(const PlotInput& input, const PlotCrystal& c) {
  return (c.foKHz - input.medianFoKHz) * 1000.0;
}

// Where a value must go, worked out from the batch alone, not from the layout's axes: the
// domain is the batch's range widened by `pad` of it at either end, mapped straight onto
// [fromPx, toPx]; a batch of one value sits in the middle.
double Across(const std::vector<double>& values, double pad, double value, double fromPx,
              double toPx) {
  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  const double width = *highest - *lowest;
  if (width == 0) return (fromPx + toPx) / 2;
  const double low = *lowest - pad * width;
  return fromPx + (value - low) / (width * (1 + 2 * pad)) * (toPx - fromPx);
}

// The strip and the Ld panel span x = 84 to 932 px of the 960 px picture (84 px on the left
// for the Ld labels, 28 on the right); the offsets get 4 % of their range on either side.
constexpr double kPanelLeft = 84;
constexpr double kPanelRight = 932;

double StripX(const PlotInput& input, double offsetHz) {
  std::vector<double> offsets;
  for (const PlotCrystal& c : input.crystals) offsets.push_back(OffsetHz(input, c));
  return Across(offsets, 0.04, offsetHz, kPanelLeft, kPanelRight);
}

// The Ld axis upwards, 8 % of the range above and below.
double LdY(const PlotInput& input, const Box& panel, double ldMH) {
  std::vector<double> ld;
  for (const PlotCrystal& c : input.crystals) ld.push_back(c.ldMH);
  return Across(ld, 0.08, ldMH, panel.Bottom(), panel.top);
}

// ---- Every crystal's marks -------------------------------------------------------------------

struct MarksCase {
  const char* name;
  std::function<PlotInput()> input;
  const char* offsetUnit;
};

void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

class RenderedMarks : public ::testing::TestWithParam<MarksCase> {};

// In the strip, the column at the crystal's Fo holds its colour somewhere between the set
// labels and the axis (marks of nearly equal Fo stack, so the height is not fixed).
TEST_P(RenderedMarks, StripColumnAtEveryFo) {
  const DrawnPlot drawn(GetParam().input());
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  EXPECT_EQ(picture.Width(), PlotLayout::kWidth);
  EXPECT_EQ(std::string(layout.OffsetUnitName()), GetParam().offsetUnit);
  EXPECT_EQ(layout.Strip().left, kPanelLeft);
  EXPECT_EQ(layout.Strip().Right(), kPanelRight);
  for (const PlotCrystal& c : input.crystals) {
    const double x = StripX(input, OffsetHz(input, c));
    EXPECT_GT(x, layout.Strip().left) << c.id;
    EXPECT_LT(x, layout.Strip().Right()) << c.id;
    const Rgb colour = FromHex(MarkColour(c.set));
    // A ring's thin edge crosses the column antialiased: near its colour is enough there.
    const int within = c.ldExcluded ? 40 : 0;
    bool found = false;
    for (double y = layout.MarksTop(); y < layout.Strip().Bottom() && !found; ++y) {
      found = Near(picture.At(x, y), colour, within);
    }
    EXPECT_TRUE(found) << c.id << " at x " << x << " in " << picture.SvgPath();
  }
}

// The centre of a mark: the crystal's colour, white for a ring (left out by the Ld filter).
Rgb CentreColour(const PlotCrystal& c) {
  return c.ldExcluded && c.set == 0 ? Rgb{255, 255, 255} : FromHex(MarkColour(c.set));
}

// In the Ld panel, the pixel at (Fo offset, Ld) has the crystal's colour, unless a mark drawn
// later covers it; a ring has its colour one radius out.
TEST_P(RenderedMarks, LdPanelPointAtEveryCrystal) {
  const DrawnPlot drawn(GetParam().input());
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const Box& panel = layout.LdPanel();
  EXPECT_EQ(panel.left, kPanelLeft);
  EXPECT_EQ(panel.Right(), kPanelRight);
  const auto point = [&](const PlotCrystal& c) {
    return std::pair{StripX(input, OffsetHz(input, c)), LdY(input, panel, c.ldMH)};
  };
  for (std::size_t i = 0; i < input.crystals.size(); ++i) {
    const auto [x, y] = point(input.crystals[i]);
    bool covered = false;
    for (std::size_t j = i + 1; j < input.crystals.size(); ++j) {
      const auto [xj, yj] = point(input.crystals[j]);
      covered = covered || std::hypot(x - xj, y - yj) < 2 * PlotLayout::kMarkRadius + 1;
    }
    if (covered) continue;
    const PlotCrystal& c = input.crystals[i];
    EXPECT_EQ(picture.At(x, y), CentreColour(c))
        << c.id << " at " << x << ", " << y << " in " << picture.SvgPath();
    if (c.ldExcluded) {
      EXPECT_TRUE(
          Near(picture.At(x + PlotLayout::kMarkRadius - 0.75, y), FromHex(kNoSetColour), 40))
          << c.id << " ring at " << x << ", " << y << " in " << picture.SvgPath();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Batches, RenderedMarks,
                         ::testing::Values(MarksCase{"separated", Separated, "Hz"},
                                           MarksCase{"forty_of_one_batch", FortyOfOneBatch, "Hz"},
                                           MarksCase{"one_crystal", [] { return AllEqual(1); },
                                                     "Hz"},
                                           MarksCase{"all_equal", [] { return AllEqual(6); }, "Hz"},
                                           MarksCase{"huge_spread", HugeSpread, "kHz"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The sets' bands -------------------------------------------------------------------------

struct BandCase {
  const char* name;
  double offsetHz;  // where to look, between marks
  int set;          // the band expected there; 0: none
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class RenderedBands : public ::testing::TestWithParam<BandCase> {};

// Between the members of a set both panels are tinted with the set's hue; between crystals in
// no set they are not tinted at all.
TEST_P(RenderedBands, TintedInsideASetOnly) {
  const DrawnPlot drawn(Separated());
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const double x = StripX(input, GetParam().offsetHz);
  // Above the strip's marks, and near the top of the Ld panel where no Ld lies.
  for (const double y : {layout.MarksTop() + 1, layout.LdPanel().top + 4}) {
    const Rgb seen = picture.At(x, y);
    if (GetParam().set == 0) {
      EXPECT_TRUE(Neutral(seen)) << x << ", " << y << ": " << seen.r << " " << seen.g << " "
                                 << seen.b;
    } else {
      EXPECT_TRUE(Near(seen, OverWhite(FromHex(MarkColour(GetParam().set)), kBandOpacity), 3))
          << x << ", " << y << ": " << seen.r << " " << seen.g << " " << seen.b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Separated, RenderedBands,
                         ::testing::Values(BandCase{"inside_set_1", -90, 1},
                                           BandCase{"inside_set_2", 6, 2},
                                           BandCase{"between_sets", -40, 0},
                                           BandCase{"below_all", -108, 0},
                                           BandCase{"above_all", 95, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Past 32 sets a band is hatched in its hue, so that set 33 does not look like set 1: along a row
// inside its band the colour changes, where set 1's band is one even tint.
TEST(RenderedBands, HatchedPastThe32ndSet) {
  PlotInput input{{}, {}, kMedianKHz, 2, 5.0};
  for (int set = 1; set <= 33; ++set) {
    for (int k = 0; k < 2; ++k) {
      input.crystals.push_back(CrystalAt("S" + std::to_string(set) + "-" + std::to_string(k),
                                         set * 40.0 + k * 4.0, 18.0, set));
    }
  }
  const DrawnPlot drawn(std::move(input));
  const auto& [batch, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const auto shades = [&](double offsetHz) {
    std::set<std::tuple<int, int, int>> seen;
    const double x = StripX(batch, offsetHz);
    for (double dx = -3; dx <= 3; ++dx) {
      const Rgb c = picture.At(x + dx, layout.MarksTop() + 2);
      seen.insert({c.r, c.g, c.b});
    }
    return seen.size();
  };
  EXPECT_EQ(shades(1 * 40.0 + 2), 1u) << "set 1's band, in " << picture.SvgPath();
  EXPECT_GT(shades(33 * 40.0 + 2), 1u) << "set 33's band, in " << picture.SvgPath();
}

// The label of a set stands above its band, in the set's hue.
TEST(RenderedLabels, SetLabelAboveItsBand) {
  const DrawnPlot drawn(Separated());
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  for (const int set : {1, 2}) {
    const Rgb hue = FromHex(MarkColour(set));
    const double left = StripX(input, set == 1 ? -100 : 0) - 25;
    const double right = StripX(input, set == 1 ? -80 : 12) + 25;
    int inHue = 0;
    for (double y = layout.Strip().top; y < layout.MarksTop() - 4; ++y) {
      for (double x = left; x < right; ++x) inHue += Near(picture.At(x, y), hue, 40);
    }
    EXPECT_GT(inHue, 20) << "set " << set;
  }
}

// Sets at either end of the strip keep their labels inside the frame.
TEST(RenderedLabels, LabelsAtTheEndsStayInside) {
  // Sets of one crystal each at the lowest and the highest Fo: their labels are wider than the
  // room between the band and the frame.
  PlotInput batch = Separated();
  batch.crystals[1].set = 0;
  batch.crystals[11].set = 3;
  const DrawnPlot drawn(std::move(batch));
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const Box& strip = layout.Strip();
  for (double y = strip.top + 1; y < layout.MarksTop() - 4; ++y) {
    for (double x = 0; x < strip.left - 1; ++x) ASSERT_TRUE(Neutral(picture.At(x, y))) << x;
    for (double x = strip.Right() + 1; x < picture.Width(); ++x) {
      ASSERT_TRUE(Neutral(picture.At(x, y))) << x;
    }
  }
  // And they are there, in full, as the document says them: the sets of one crystal at either
  // end have a spread of nothing.
  const std::string& path = picture.SvgPath();
  EXPECT_EQ(XPath(path, "count(//*[local-name() = 'text'][@font-weight])"), "4");
  for (const char* label : {"set 1: 0.00 Hz", "set 2: 12.0 Hz", "set 3: 0.00 Hz"}) {
    EXPECT_EQ(XPath(path, std::string("count(//*[local-name() = 'text'][@font-weight][. = '") +
                              label + "'])"),
              "1")
        << label;
  }
  // The end labels drawn in their sets' hues, against the frame at either end.
  for (const auto& [set, from, to] : {std::tuple{1, strip.left, strip.left + 100},
                                      std::tuple{3, strip.Right() - 100, strip.Right()}}) {
    int inHue = 0;
    for (double y = strip.top; y < layout.MarksTop() - 4; ++y) {
      for (double x = from; x < to; ++x) inHue += Near(picture.At(x, y), FromHex(MarkColour(set)), 40);
    }
    EXPECT_GT(inHue, 20) << "set " << set;
  }
}

// ---- Piles, crowds, an empty batch -----------------------------------------------------------

// Crystals of equal Fo stand on one another: one mark per level, the first on the axis.
TEST(RenderedPile, EqualFoStackUpwards) {
  const DrawnPlot drawn(AllEqual(5));
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const double x = layout.Strip().left + layout.Strip().width / 2;
  const double lowest = layout.Strip().Bottom() - 4 - PlotLayout::kMarkRadius;
  const Rgb grey = FromHex(kNoSetColour);
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(picture.At(x, lowest - level * 2 * PlotLayout::kMarkRadius), grey) << level;
  }
  EXPECT_NE(picture.At(x, lowest - 5 * 2 * PlotLayout::kMarkRadius), grey);
}

// Height of the marks in the column at x: how far up from the axis the mark colour reaches.
double ColumnHeight(const RenderedSvg& picture, const PlotLayout& layout, double x, Rgb colour) {
  double top = layout.Strip().Bottom();
  for (double dx = -PlotLayout::kMarkRadius; dx <= PlotLayout::kMarkRadius; ++dx) {
    for (double y = layout.Strip().top; y < layout.Strip().Bottom(); ++y) {
      if (Near(picture.At(x + dx, y), colour, 30)) {
        top = std::min(top, y);
        break;
      }
    }
  }
  return layout.Strip().Bottom() - top;
}

// Two thousand crystals keep the shape of their spread: a tall pile at the median, low ones two
// and a half sigma out, every mark inside the strip.
TEST(RenderedCrowd, ShapeOfTheSpreadStays) {
  const DrawnPlot drawn(Crowd());
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const Rgb grey = FromHex(kNoSetColour);
  const double middle = ColumnHeight(picture, layout, StripX(input, 0), grey);
  const double low = ColumnHeight(picture, layout, StripX(input, -100), grey);
  const double high = ColumnHeight(picture, layout, StripX(input, 100), grey);
  EXPECT_GT(middle, 3 * low);
  EXPECT_GT(middle, 3 * high);
  EXPECT_GT(low, 0);
  // Nothing spills over the strip's labels or out of the picture.
  for (double x = layout.Strip().left; x < layout.Strip().Right(); ++x) {
    EXPECT_FALSE(Near(picture.At(x, layout.MarksTop() - 6), grey, 30)) << x;
  }
  EXPECT_LE(layout.Strip().height, 240);
}

TEST(RenderedEmpty, NoCrystalComputedStillDraws) {
  const DrawnPlot drawn(PlotInput{{}, {"A1", "A2", "A3"}, std::nan(""), 4, 20.0});
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  EXPECT_TRUE(layout.StripMarks().empty());
  // Only greys: no mark of a set anywhere; and the failed rows' line has text in it.
  int dark = 0;
  for (double y = 0; y < picture.Height(); ++y) {
    for (double x = 0; x < picture.Width(); ++x) {
      ASSERT_TRUE(Neutral(picture.At(x, y))) << x << ", " << y;
    }
  }
  for (double y = layout.FailedTop() - 12; y < layout.FailedTop() + 4; ++y) {
    for (double x = 0; x < picture.Width(); ++x) dark += picture.At(x, y).r < 100;
  }
  EXPECT_GT(dark, 50);
}

// ---- Batches no oscillator gives, which must still draw --------------------------------------

struct OddCase {
  const char* name;
  std::function<PlotInput()> input;
  std::size_t stripMarks;
  std::size_t ldMarks;
};

void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

class OddBatch : public ::testing::TestWithParam<OddCase> {};

// Drawn without fault, and every mark inside its panel.
TEST_P(OddBatch, DrawsInsideThePanels) {
  const DrawnPlot drawn(GetParam().input());
  const auto& [input, layout, picture] = drawn;
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  EXPECT_EQ(layout.StripMarks().size(), GetParam().stripMarks);
  EXPECT_EQ(layout.LdMarks().size(), GetParam().ldMarks);
  const auto inside = [](const PlacedMark& m, const Box& box) {
    return m.x >= box.left && m.x <= box.Right() && m.y >= box.top && m.y <= box.Bottom();
  };
  for (const PlacedMark& m : layout.StripMarks()) EXPECT_TRUE(inside(m, layout.Strip()));
  for (const PlacedMark& m : layout.LdMarks()) EXPECT_TRUE(inside(m, layout.LdPanel()));
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Batches, OddBatch,
    ::testing::Values(
        OddCase{"kilohertz_to_terahertz",
                [] {
                  return PlotInput{{{"a", 1.0, 10, 0}, {"b", 1e9, 20, 0}}, {}, 5e8, 0, 0};
                },
                2, 2},
        OddCase{"tiny_and_huge_fo",
                [] {
                  return PlotInput{{{"a", 1e-300, 10, 0}, {"b", 1e300, 20, 0}}, {}, 1e300, 0, 0};
                },
                2, 2},
        // Beyond the double range an offset has no place on the axis.
        OddCase{"offset_beyond_the_range",
                [] {
                  return PlotInput{{{"a", -1e306, 10, 0}, {"b", 1e306, 20, 0}}, {}, 1e306, 0, 0};
                },
                1, 1},
        OddCase{"infinite_fo_and_nan_ld",
                [] {
                  return PlotInput{
                      {{"a", kInf, 10, 0}, {"b", 10000, kNaN, 0}, {"c", 10000.001, 18, 0}},
                      {},
                      10000,
                      2,
                      5};
                },
                2, 1},
        OddCase{"no_median",
                [] {
                  return PlotInput{{{"a", 10000, 18, 0}}, {}, kNaN, 0, 0};
                },
                0, 0},
        OddCase{"negative_fo",
                [] {
                  return PlotInput{{{"a", -5, 18, 1}, {"b", -5.001, 18, 1}}, {}, -5, 2, 5};
                },
                2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch
