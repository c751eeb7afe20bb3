// Each crystal's id beside its mark, up to 200 crystals: every id once, as it is (or cut at 40
// characters), with its set's number; no two ids overlapping, no two leaders crossing, no leader
// through an id; all of it between the strip and the Ld panel. Above 200 the sets' members are
// listed under the chart instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>

#include "batch/plot/PlotLayout.h"
#include "batch/plot/SpreadPlot.h"
#include "batch/plot/TextWidth.h"
#include "tests/batch_plot/PlotFixtures.h"
#include "tests/batch_plot/RenderedSvg.h"
#include "tests/batch_plot/SvgQuery.h"

namespace ldfo::batch {
namespace {

struct IdsCase {
  const char* name;
  int crystals;
  double sigmaHz;         // the spread of the offsets; 0: all at the median
  std::size_t idLength;   // the ids are padded to this many characters
  std::size_t lanes;      // the lanes they take
};

void PrintTo(const IdsCase& c, std::ostream* os) { *os << c.name; }

// Crystals spread normally about the median, every fourth one in a set of two with the next.
PlotInput Batch(const IdsCase& c) {
  PlotInput input{{}, {}, kMedianKHz, 2, 5.0};
  std::mt19937_64 random(static_cast<unsigned>(c.crystals) * 7919u + c.idLength);
  std::normal_distribution<double> offset(0.0, c.sigmaHz > 0 ? c.sigmaHz : 1.0);
  for (int i = 0; i < c.crystals; ++i) {
    std::string id = "Q" + std::to_string(i);
    id.resize(std::max(c.idLength, id.size()), 'x');
    const int set = i % 4 < 2 ? i / 4 + 1 : 0;
    input.crystals.push_back(
        CrystalAt(std::move(id), c.sigmaHz > 0 ? offset(random) : 0.0, 18.0 + 0.01 * i, set));
  }
  return input;
}

class IdLabels : public ::testing::TestWithParam<IdsCase> {};

TEST_P(IdLabels, EveryIdOnceApartAndUncrossed) {
  const PlotInput input = Batch(GetParam());
  const PlotLayout layout(input);
  ASSERT_TRUE(layout.DrawsIds());
  std::vector<PlotLayout::IdLabel> labels = layout.IdLabels();
  ASSERT_EQ(labels.size(), input.crystals.size());

  std::set<double> tops;
  for (const auto& label : labels) tops.insert(label.top);
  EXPECT_EQ(tops.size(), GetParam().lanes);

  // Every crystal once, its id whole up to 40 characters, else its first 39 and "…"; a set's
  // member followed by the set's number.
  std::set<std::size_t> seen;
  for (const auto& label : labels) {
    ASSERT_TRUE(seen.insert(label.crystal).second) << "crystal " << label.crystal << " twice";
    const PlotCrystal& c = input.crystals[label.crystal];
    const std::string id = c.id.size() <= 40 ? c.id : c.id.substr(0, 39) + "\xE2\x80\xA6";
    const std::string expected = c.set > 0 ? id + " (" + std::to_string(c.set) + ")" : id;
    EXPECT_EQ(label.text, expected);
  }

  // In the order of their marks: leaders whose two ends are in the same order never cross.
  std::stable_sort(labels.begin(), labels.end(),
                   [](const auto& a, const auto& b) { return a.markX < b.markX; });
  for (std::size_t i = 1; i < labels.size(); ++i) {
    EXPECT_LT(labels[i - 1].x, labels[i].x) << "leaders " << i - 1 << " and " << i << " cross";
  }

  // Upright ids of one lane stand a type's height and a pixel apart; a leader passing a higher
  // lane keeps clear of its ids by more than the capitals reach from their middle.
  const Box& strip = layout.Strip();
  for (const auto& a : labels) {
    EXPECT_GE(a.x - a.fontSize / 2, strip.left) << a.text;
    EXPECT_LE(a.x + a.fontSize / 2, strip.Right()) << a.text;
    EXPECT_GE(a.top, layout.LeadersBend());
    EXPECT_LE(a.top + TextWidthPx(a.text, a.fontSize), layout.LdPanel().top) << a.text;
    for (const auto& b : labels) {
      if (&a == &b) continue;
      if (a.top == b.top) {
        EXPECT_GE(std::abs(a.x - b.x), a.fontSize + 1) << a.text << " and " << b.text;
      } else if (b.top < a.top) {
        EXPECT_GE(std::abs(a.x - b.x), 0.4 * b.fontSize)
            << "the leader of " << a.text << " through " << b.text;
      }
    }
  }
  const RenderedSvg picture(SpreadPlotSvg(input));
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  EXPECT_EQ(XPath(picture.SvgPath(), "count(//*[local-name() = 'polyline'])"),
            std::to_string(input.crystals.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Batches, IdLabels,
    ::testing::Values(IdsCase{"three", 3, 40, 3, 1}, IdsCase{"twenty_four", 24, 60, 3, 1},
                      // 70 ids 12 px apart fill one lane of 835 px; 71 need two, 141 three.
                      IdsCase{"one_lane_full", 70, 60, 4, 1}, IdsCase{"two_lanes", 71, 60, 4, 2},
                      IdsCase{"two_lanes_full", 140, 60, 4, 2},
                      IdsCase{"three_lanes", 141, 60, 4, 3}, IdsCase{"two_hundred", 200, 60, 5, 3},
                      IdsCase{"two_hundred_at_one_fo", 200, 0, 5, 3},
                      IdsCase{"long_ids", 60, 30, 120, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Past 200 crystals the ids give way to a list of the sets' members under the chart: the first
// 40 sets, each with its members in ascending Fo, and how many sets more.
TEST(MemberList, ReplacesTheIdsAbove200) {
  PlotInput input{{}, {}, kMedianKHz, 3, 5.0};
  // 70 sets of three at 10 Hz steps, members 1 Hz apart, given in descending Fo; 11 in no set.
  for (int set = 70; set >= 1; --set) {
    for (int k = 2; k >= 0; --k) {
      input.crystals.push_back(CrystalAt("S" + std::to_string(set) + "m" + std::to_string(k),
                                         set * 10.0 + k, 18.0, set));
    }
  }
  for (int i = 0; i < 11; ++i) input.crystals.push_back(CrystalAt("N" + std::to_string(i), -50 - i, 18, 0));
  ASSERT_EQ(input.crystals.size(), 221u);
  const PlotLayout layout(input);
  EXPECT_FALSE(layout.DrawsIds());
  std::vector<std::string> lines;
  for (const ListLine& line : layout.MemberLines()) lines.push_back(line.text);
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines.front(), "Members of the sets, in ascending Fo:");
  EXPECT_EQ(lines[1], "Set 1 (2.00 Hz): S1m0, S1m1, S1m2");
  EXPECT_EQ(lines[40], "Set 40 (2.00 Hz): S40m0, S40m1, S40m2");
  EXPECT_EQ(lines.back().find("and 30 more sets"), 4u) << lines.back();
  const RenderedSvg picture(SpreadPlotSvg(input));
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  EXPECT_EQ(XPath(picture.SvgPath(), "count(//*[local-name() = 'polyline'])"), "0");
  EXPECT_EQ(XPath(picture.SvgPath(),
                  "count(//*[local-name() = 'text'][. = 'Set 7 (2.00 Hz): S7m0, S7m1, S7m2'])"),
            "1");
  // Under the Ld panel, inside the picture.
  EXPECT_GT(layout.MembersTop(), layout.LdPanel().Bottom());
  EXPECT_LE(layout.MembersTop() + 41 * 17, layout.Height());
}

}  // namespace
}  // namespace ldfo::batch
