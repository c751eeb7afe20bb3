// The order of crystals by Fo: every kind of double in its place, ties in the order given.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>

#include "batch/match/FoOrder.h"

namespace ldfo::batch {
namespace {

std::vector<std::size_t> SortedPositions(const std::vector<double>& values) {
  std::vector<FoEntry> entries;
  for (std::size_t i = 0; i < values.size(); ++i) entries.push_back({FoKey(values[i]), i});
  SortByFo(entries);
  std::vector<std::size_t> positions;
  for (const FoEntry& e : entries) positions.push_back(e.index);
  return positions;
}

// What the order must be: std::stable_sort by value.
std::vector<std::size_t> StableByValue(const std::vector<double>& values) {
  std::vector<std::size_t> positions(values.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  std::stable_sort(positions.begin(), positions.end(),
                   [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  return positions;
}

struct OrderCase {
  const char* name;
  std::vector<double> values;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class FoOrderCases : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FoOrderCases, AsAStableSortByValue) {
  EXPECT_EQ(SortedPositions(GetParam().values), StableByValue(GetParam().values));
  for (const double v : GetParam().values) EXPECT_EQ(FoOfKey(FoKey(v)), v) << v;
}

constexpr double kMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Values, FoOrderCases,
    ::testing::Values(OrderCase{"empty", {}}, OrderCase{"one", {10000.0}},
                      OrderCase{"one_batch", {10000.002, 9999.998, 10000.0, 10000.001}},
                      OrderCase{"equal_keep_their_order", {5.0, 3.0, 5.0, 3.0, 5.0}},
                      // -0 and +0 are equal Fo: the order given, not the sign, decides.
                      OrderCase{"zeros_of_both_signs", {0.0, -0.0, 0.0, -0.0}},
                      OrderCase{"negative_and_positive", {-1.0, 2.0, -3.0, 0.5, -0.25}},
                      OrderCase{"extremes", {kMax, -kMax, kMin, -kMin, 1.0, -1.0}},
                      OrderCase{"across_binades", {1024.0, 1023.9999999, 2048.0, 512.0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Many values that share their upper bits and differ in every lower digit: every pass of the
// sort runs, and all that are skipped are skipped rightly.
TEST(FoOrder, LargeBatchAsAStableSort) {
  std::mt19937_64 random(77);
  std::normal_distribution<double> offset(0.0, 0.2);
  std::vector<double> values;
  for (int i = 0; i < 200'000; ++i) {
    values.push_back(i % 10 == 0 ? values.empty() ? 1.0 : values[random() % values.size()]
                                 : 10'000.0 + offset(random));
  }
  EXPECT_EQ(SortedPositions(values), StableByValue(values));
}

}  // namespace
}  // namespace ldfo::batch
