// The rows that could not be computed, listed under the panels: every id or a count of the rest,
// and never past the picture's right edge.

#include <gtest/gtest.h>

#include <string>

#include "batch/plot/PlotLayout.h"
#include "batch/plot/SpreadPlot.h"
#include "tests/batch_plot/PlotFixtures.h"
#include "tests/batch_plot/RenderedSvg.h"

namespace ldfo::batch {
namespace {

struct FailedCase {
  const char* name;
  int failed;
  std::size_t idLength;
};

void PrintTo(const FailedCase& c, std::ostream* os) { *os << c.name; }

class FailedList : public ::testing::TestWithParam<FailedCase> {};

std::string Id(int i, std::size_t length) {
  std::string id = "R" + std::to_string(i);
  id.resize(std::max(length, id.size()), 'W');  // W: the widest letter
  return id;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_P(FailedList, EveryIdOrHowManyMore) {
  PlotInput input = Separated();
  input.failedIds.clear();
  for (int i = 0; i < GetParam().failed; ++i) input.failedIds.push_back(Id(i, GetParam().idLength));
  const PlotLayout layout(input);
  std::string all;
  for (const std::string& line : layout.FailedLines()) all += line + "\n";
  EXPECT_LE(layout.FailedLines().size(), 6u);
  EXPECT_EQ(all.rfind("Not computed (" + std::to_string(GetParam().failed) + "):", 0), 0u);
  // Ids listed, one per "R" (the ids' only capital R), plus the count of the rest: all of them.
  const std::size_t listed = Occurrences(all, "R");
  std::size_t more = 0;
  const std::size_t and_ = all.find(" and ");
  if (and_ != std::string::npos) more = std::stoul(all.substr(and_ + 5));
  EXPECT_EQ(listed + more, static_cast<std::size_t>(GetParam().failed)) << all;

  const RenderedSvg picture(SpreadPlotSvg(input));
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  ASSERT_GT(picture.Height(), layout.FailedTop());
  for (double y = layout.FailedTop() - 14; y < picture.Height(); ++y) {
    for (double x = PlotLayout::kWidth - 12; x < PlotLayout::kWidth; ++x) {
      ASSERT_EQ(picture.At(x, y), (Rgb{255, 255, 255})) << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, FailedList,
                         ::testing::Values(FailedCase{"one", 1, 3}, FailedCase{"a_line", 12, 6},
                                           FailedCase{"six_lines_about", 75, 8},
                                           FailedCase{"three_hundred", 300, 8},
                                           FailedCase{"long_ids_cut", 30, 200},
                                           FailedCase{"ten_thousand", 10'000, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch
