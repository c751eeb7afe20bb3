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

}  // namespace
}  // namespace ldfo::batch
