// The grid that makes sums of spreads exact.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "batch/match/FrequencyGrid.h"

namespace ldfo::batch {
namespace {

struct GridCase {
  const char* name;
  std::vector<double> values;
  std::size_t maxTerms;
  bool exact;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class FrequencyGridCases : public ::testing::TestWithParam<GridCase> {};

// Every value lands on the grid (when exact) and the order of the values is kept either way.
TEST_P(FrequencyGridCases, KeepsOrderAndExactness) {
  const GridCase& c = GetParam();
  const FrequencyGrid grid(c.values, c.maxTerms);
  EXPECT_EQ(grid.Exact(), c.exact);
  std::vector<double> sorted;
  std::copy_if(c.values.begin(), c.values.end(), std::back_inserter(sorted),
               [](double v) { return std::isfinite(v); });
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    EXPECT_LE(grid.Units(sorted[i - 1]), grid.Units(sorted[i])) << sorted[i];
  }
  if (!c.exact) return;
  // Exact: the smallest value's neighbour one unit in the last place up is one step or more away.
  for (const double v : sorted) {
    if (v == 0.0) continue;
    const double up = std::nextafter(v, std::numeric_limits<double>::infinity());
    EXPECT_GE(grid.Units(up) - grid.Units(v), 1) << v;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Batches, FrequencyGridCases,
    ::testing::Values(
        GridCase{"one_batch_of_10_MHz", {10000.0, 10000.001, 10000.0004, 9999.99}, 4, true},
        GridCase{"kHz_to_200_MHz", {1.0, 200000.0, 32.768}, 1'000'000, true},
        GridCase{"negative_and_zero", {-5.0, 0.0, 5.0, 1e-3}, 3, true},
        GridCase{"subnormal", {5e-324, 1e-310}, 2, true},
        GridCase{"spans_too_far", {1e-200, 1.0, 1e200}, 3, false},
        GridCase{"spans_too_far_for_a_million", {1e-6, 1e6}, 1'000'000, false},
        GridCase{"no_values", {}, 0, true},
        GridCase{"not_finite_ignored",
                 {std::numeric_limits<double>::infinity(), 1.0, 2.0,
                  std::numeric_limits<double>::quiet_NaN()},
                 4,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The difference of two values in steps is exactly their difference: here it is representable
// (the two are within a factor of two), so it can be checked in double.
TEST(FrequencyGrid, DifferenceIsExact) {
  const std::vector<double> values{10000.123456789, 10000.0, 10000.5, 19999.0};
  const FrequencyGrid grid(values, values.size());
  for (const double v : values) {
    const GridUnits steps = grid.Units(v) - grid.Units(values[1]);
    // The step of a grid whose smallest value is 10000 kHz is 2^(13 - 52) kHz.
    EXPECT_EQ(std::ldexp(static_cast<double>(steps), 13 - 52), v - values[1]) << v;
  }
}

}  // namespace
}  // namespace ldfo::batch
