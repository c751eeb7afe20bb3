// The picture of a batch too large to draw crystal by crystal: a document of bounded size
// however many the crystals, whose columns count every crystal and every set's member, drawn by
// librsvg; and the sets' looks, none alike among the first 32.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "batch/plot/PlotColours.h"
#include "batch/plot/SpreadPlot.h"
#include "tests/batch_plot/PlotFixtures.h"
#include "tests/batch_plot/RenderedSvg.h"
#include "tests/batch_plot/SvgQuery.h"

namespace ldfo::batch {
namespace {

struct DensityCase {
  const char* name;
  std::size_t points;
  double sigmaHz;
};

void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.name; }

class DensityPlot : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityPlot, BoundedAndCountsEveryCrystal) {
  PlotInput input{{}, {"F1", "F2"}, kMedianKHz, 4, 5.0};
  std::mt19937_64 random(GetParam().points);
  std::normal_distribution<double> offset(0.0, GetParam().sigmaHz);
  std::normal_distribution<double> ld(18.2, 0.15);
  // Every other crystal in a set, of four; sets numbered as they come.
  std::size_t inSets = 0;
  for (std::size_t i = 0; i < GetParam().points; ++i) {
    const int set = i % 2 == 0 ? static_cast<int>(i / 8 + 1) : 0;
    inSets += set > 0 ? 1 : 0;
    input.points.push_back({kMedianKHz + offset(random) / 1000.0, ld(random), set});
    if (set > 0 && static_cast<std::size_t>(set) <= kSetsListedAtMost) {
      input.crystals.push_back(CrystalAt("M" + std::to_string(i), 0, 18.2, set));
    }
  }
  const std::string svg = SpreadPlotSvg(input);
  // A few thousand elements and well under a megabyte, whatever the count.
  EXPECT_LT(svg.size(), 1u << 20);
  std::size_t elements = 0;
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    elements += svg[at + 1] != '/' ? 1 : 0;
  }
  EXPECT_LT(elements, 8000u);

  // The columns' tooltips count every crystal, and every member of a set, once.
  std::size_t counted = 0, countedInSets = 0;
  const std::regex column(R"(<title>(\d+) crystals, (\d+) in sets</title>)");
  for (std::sregex_iterator m(svg.begin(), svg.end(), column), end; m != end; ++m) {
    counted += std::stoul((*m)[1]);
    countedInSets += std::stoul((*m)[2]);
  }
  EXPECT_EQ(counted, GetParam().points);
  EXPECT_EQ(countedInSets, inSets);

  const RenderedSvg picture(svg);
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const std::string& path = picture.SvgPath();
  EXPECT_EQ(XPath(path, "string((//*[local-name() = 'text'])[1])"),
            "Fo of " + std::to_string(GetParam().points) +
                " crystals, as offsets from the median Fo = 10000 kHz");
  EXPECT_EQ(XPath(path, "count(//*[local-name() = 'text'][starts-with(., 'Set 1 (')])"), "1");
  EXPECT_EQ(XPath(path, "string(//*[local-name() = 'text'][starts-with(., 'Not computed')])"),
            "Not computed (2): F1, F2");
  // No crystal drawn as a mark of its own.
  EXPECT_EQ(XPath(path, "count(//*[local-name() = 'circle' or local-name() = 'path'])"), "0");
}

INSTANTIATE_TEST_SUITE_P(Batches, DensityPlot,
                         ::testing::Values(DensityCase{"just_past_one_by_one", 5001, 60},
                                           DensityCase{"hundred_thousand", 100'000, 60},
                                           DensityCase{"million", 1'000'000, 60},
                                           DensityCase{"million_at_one_fo", 1'000'000, 1e-9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hue and shape together tell the first 32 sets apart, with the bands' hatching the first 128
// (more than a batch small enough for ids can hold: 100 sets of two), and any two sets next to
// each other in number (neighbours in Fo) differ in hue.
TEST(SetLooks, NoneAlikeAmongTheFirst128) {
  std::set<std::tuple<std::string, MarkShape, int>> seen;
  for (int set = 1; set <= 128; ++set) {
    EXPECT_TRUE(seen.insert({MarkColour(set), ShapeOf(set), HatchOf(set)}).second) << set;
    EXPECT_NE(std::string(MarkColour(set)), MarkColour(set + 1)) << "set " << set;
    EXPECT_NE(std::string(MarkColour(set)), kNoSetColour);
  }
  EXPECT_EQ(HatchOf(1), 0) << "the first 32 sets' bands are plain tints";
}

}  // namespace
}  // namespace ldfo::batch
