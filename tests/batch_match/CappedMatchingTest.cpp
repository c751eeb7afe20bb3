// A cap on the number of sets, on batches too large for exhaustive search: against the plain
// table of the least total spread of exactly k runs of neighbours, for every k, the spreads
// reckoned by the test's own rules (ReferenceSpread.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "batch/match/Matching.h"
#include "tests/batch_match/ReferenceSpread.h"

namespace ldfo::batch {
namespace {

constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

// best[k]: the least total spread of k disjoint runs of n neighbours in Fo order, kNone where
// there are not k such runs. O(crystals x k), kept as simple as it can be.
std::vector<std::int64_t> LeastTotals(std::vector<double> fo, int setSize, double toleranceHz) {
  std::sort(fo.begin(), fo.end());
  const auto n = static_cast<std::size_t>(setSize);
  const std::size_t most = fo.size() / n;
  // table[p][k] over the first p crystals
  std::vector<std::vector<std::int64_t>> table(fo.size() + 1,
                                               std::vector<std::int64_t>(most + 1, kNone));
  table[0][0] = 0;
  for (std::size_t p = 1; p <= fo.size(); ++p) {
    table[p] = table[p - 1];
    if (p < n || !ReferenceWithin(fo[p - n], fo[p - 1], toleranceHz)) continue;
    const std::int64_t cost = LastPlaces(fo[p - 1]) - LastPlaces(fo[p - n]);
    for (std::size_t k = 1; k <= most; ++k) {
      if (table[p - n][k - 1] != kNone) {
        table[p][k] = std::min(table[p][k], table[p - n][k - 1] + cost);
      }
    }
  }
  return table[fo.size()];
}

struct CapCase {
  const char* name;
  std::size_t crystals;
  int setSize;
  int offsetRangeHz;  // whole Hz: a narrow range gives many ties
  double toleranceHz;
  int batches;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class CappedMatching : public ::testing::TestWithParam<CapCase> {};

TEST_P(CappedMatching, EveryCapGivesTheLeastTotal) {
  const CapCase& c = GetParam();
  std::mt19937_64 random(std::hash<std::string>{}(c.name));
  for (int b = 0; b < c.batches; ++b) {
    std::vector<MatchCrystal> batch;
    std::vector<double> fo;
    for (std::size_t i = 0; i < c.crystals; ++i) {
      const int offset = std::uniform_int_distribution<int>(0, c.offsetRangeHz)(random);
      batch.push_back({i, 10'000.0 + offset / 1000.0, 18.0, 14.0});
      fo.push_back(batch.back().foKHz);
    }
    const std::vector<std::int64_t> best = LeastTotals(fo, c.setSize, c.toleranceHz);
    std::size_t most = 0;
    while (most + 1 < best.size() && best[most + 1] != kNone) ++most;
    for (std::size_t cap = 0; cap <= most + 1; ++cap) {
      const MatchOutcome outcome = MatchSets(batch, {c.setSize, c.toleranceHz, cap, std::nullopt});
      const std::size_t expected = std::min(cap, most);
      ASSERT_EQ(outcome.sets.size(), expected) << "batch " << b << ", cap " << cap;
      std::int64_t total = 0;
      std::vector<bool> used(batch.size(), false);
      for (const MatchedSet& set : outcome.sets) {
        ASSERT_EQ(set.rows.size(), static_cast<std::size_t>(c.setSize));
        double lowest = batch[set.rows.front()].foKHz;
        double highest = batch[set.rows.back()].foKHz;
        for (const std::size_t row : set.rows) {
          ASSERT_FALSE(used[row]) << "row " << row << " twice";
          used[row] = true;
        }
        ASSERT_TRUE(ReferenceWithin(lowest, highest, c.toleranceHz));
        total += LastPlaces(highest) - LastPlaces(lowest);
      }
      ASSERT_EQ(total, best[expected]) << "batch " << b << ", cap " << cap;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Batches, CappedMatching,
                         ::testing::Values(CapCase{"pairs_many_ties", 120, 2, 40, 3.0, 10},
                                           CapCase{"pairs_spread", 120, 2, 2000, 15.0, 10},
                                           CapCase{"fours_many_ties", 160, 4, 60, 4.0, 8},
                                           CapCase{"eights", 200, 8, 400, 20.0, 6},
                                           CapCase{"fourteens", 210, 14, 300, 40.0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch
