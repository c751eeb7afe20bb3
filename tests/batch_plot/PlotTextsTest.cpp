// What the picture says in words: its title, the matching's bounds, each set's label.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "batch/plot/SpreadPlot.h"
#include "tests/batch_plot/PlotFixtures.h"
#include "tests/batch_plot/RenderedSvg.h"
#include "tests/batch_plot/SvgQuery.h"

namespace ldfo::batch {
namespace {

struct TextsCase {
  const char* name;
  std::function<PlotInput()> input;
  std::string title;
  std::string matching;
  std::string labels;  // the set labels, one after another, as XPath's string-join would
};

void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.name; }

class PlotTexts : public ::testing::TestWithParam<TextsCase> {};

TEST_P(PlotTexts, SayTheBatch) {
  const RenderedSvg picture(SpreadPlotSvg(GetParam().input()));
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const std::string& path = picture.SvgPath();
  ASSERT_TRUE(WellFormed(path));
  EXPECT_EQ(XPath(path, "string(/*/*[local-name() = 'title'])"), GetParam().title);
  EXPECT_EQ(XPath(path, "string((//*[local-name() = 'text'])[1])"), GetParam().title);
  EXPECT_EQ(XPath(path, "string((//*[local-name() = 'text'])[2])"), GetParam().matching);
  std::string labels;
  const std::string count = XPath(path, "count(//*[local-name() = 'text'][@font-weight])");
  for (int i = 1; i <= std::stoi(count); ++i) {
    if (i > 1) labels += " | ";
    labels += XPath(
        path, "string((//*[local-name() = 'text'][@font-weight])[" + std::to_string(i) + "])");
  }
  EXPECT_EQ(labels, GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, PlotTexts,
    ::testing::Values(
        TextsCase{"separated", Separated,
                  "Fo of 12 crystals, as offsets from the median Fo = 10000 kHz",
                  "2 sets of 2 crystals within 25 Hz, coloured and shaded; grey marks are in no "
                  "set. Rings: left out by the Ld filter.",
                  "Fo of 12 crystals, as offsets from the median Fo = 10000 kHz | set 1: 20.0 Hz "
                  "| set 2: 12.0 Hz"},
        TextsCase{"no_matching", [] { return AllEqual(3); },
                  "Fo of 3 crystals, as offsets from the median Fo = 10000 kHz",
                  "No matching asked for.",
                  "Fo of 3 crystals, as offsets from the median Fo = 10000 kHz"},
        TextsCase{"one_crystal", [] { return AllEqual(1); },
                  "Fo of 1 crystal, as offsets from the median Fo = 10000 kHz",
                  "No matching asked for.",
                  "Fo of 1 crystal, as offsets from the median Fo = 10000 kHz"},
        TextsCase{"none_computed",
                  [] {
                    return PlotInput{{}, {"A1"}, std::nan(""), 4, 20.0};
                  },
                  "Fo: no crystal computed", "No set of 4 crystals within 20 Hz.",
                  "Fo: no crystal computed"},
        // Two crystals 0.05 Hz apart: the label keeps two digits of that.
        TextsCase{"huge_spread", HugeSpread,
                  "Fo of 4 crystals, as offsets from the median Fo = 10000 kHz",
                  "1 set of 2 crystals within 100 Hz, coloured and shaded; grey marks are in no "
                  "set.",
                  "Fo of 4 crystals, as offsets from the median Fo = 10000 kHz | set 1: 0.05 Hz"}),
    [](const auto& info) { return std::string(info.param.name); });

// The offset axis's unit: Hz while the largest offset is below 100 000 Hz, so that no tick label
// passes five digits; kHz from there, MHz from 100 000 kHz. Both panels' titles say it, and the
// ticks count in it.
struct UnitCase {
  const char* name;
  double offsetHz;  // the two crystals lie this far below and above the median
  const char* unit;
  const char* tick;  // a tick label the axis has
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class OffsetAxisUnit : public ::testing::TestWithParam<UnitCase> {};

TEST_P(OffsetAxisUnit, SwitchesWhereTheLabelsWouldGrowPastFiveDigits) {
  const double offset = GetParam().offsetHz;
  const PlotInput input{
      {CrystalAt("low", -offset, 18.0, 0), CrystalAt("high", offset, 18.1, 0)}, {}, kMedianKHz, 0,
      0.0};
  const RenderedSvg picture(SpreadPlotSvg(input));
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const std::string& path = picture.SvgPath();
  const std::string title = std::string("Fo \u2212 median Fo (") + GetParam().unit + ")";
  // Under the Ld panel; the strip's tick labels give way to the crystals' ids.
  EXPECT_EQ(XPath(path, "count(//*[local-name() = 'text'][. = '" + title + "'])"), "1") << title;
  EXPECT_EQ(XPath(path, std::string("count(//*[local-name() = 'text'][. = '") + GetParam().tick +
                            "'])"),
            "1")
      << GetParam().tick;
}

INSTANTIATE_TEST_SUITE_P(
    Spreads, OffsetAxisUnit,
    ::testing::Values(UnitCase{"hertz_below_100_kHz", 99'990, "Hz", "+50000"},
                      UnitCase{"kilohertz_at_100_kHz", 100'000, "kHz", "+100"},
                      UnitCase{"kilohertz_at_200_kHz", 200'000, "kHz", "+200"},
                      UnitCase{"kilohertz_below_100_MHz", 99'990'000, "kHz", "+50000"},
                      UnitCase{"megahertz_at_100_MHz", 100'000'000, "MHz", "+100"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch
