// The matching against exhaustive search on many small random batches, and on the boundaries of
// its bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>

#include "batch/match/Matching.h"
#include "tests/batch_match/ExhaustiveMatch.h"
#include "tests/batch_match/ReferenceSpread.h"

namespace ldfo::batch {
namespace {

// Rows are handles unlike the positions, so that a mix-up of the two shows.
constexpr std::size_t kFirstRow = 100;
constexpr double kBaseKHz = 10'000.0;

std::vector<MatchCrystal> Batch(const std::vector<double>& offsetsHz,
                                const std::vector<double>& ldMH = {}) {
  std::vector<MatchCrystal> batch;
  for (std::size_t i = 0; i < offsetsHz.size(); ++i) {
    const double ld = i < ldMH.size() ? ldMH[i] : 20.0;
    batch.push_back({kFirstRow + i, kBaseKHz + offsetsHz[i] / 1000.0, ld, 10.0 + 0.1 * i});
  }
  return batch;
}

const MatchCrystal& ByRow(const std::vector<MatchCrystal>& batch, std::size_t row) {
  return batch.at(row - kFirstRow);
}

// Whatever the bounds: sets of N disjoint crystals within the tolerance, none left out by the
// Ld filter, numbered by ascending Fo and listed by ascending Fo, summaries that match the
// members, all as the test reckons spreads. Returns the total spread in LastPlaces.
std::int64_t CheckSets(const std::vector<MatchCrystal>& batch, const MatchBounds& bounds,
                       const MatchOutcome& outcome) {
  std::set<std::size_t> seen(outcome.ldExcluded.begin(), outcome.ldExcluded.end());
  std::int64_t total = 0;
  double previousHighest = -std::numeric_limits<double>::infinity();
  for (const MatchedSet& set : outcome.sets) {
    EXPECT_EQ(set.rows.size(), static_cast<std::size_t>(bounds.setSize));
    double previous = -std::numeric_limits<double>::infinity();
    for (const std::size_t row : set.rows) {
      EXPECT_TRUE(seen.insert(row).second) << "row " << row << " twice or Ld-excluded";
      EXPECT_LE(previous, ByRow(batch, row).foKHz);
      previous = ByRow(batch, row).foKHz;
    }
    const double lowest = ByRow(batch, set.rows.front()).foKHz;
    const double highest = ByRow(batch, set.rows.back()).foKHz;
    EXPECT_LE(previousHighest, lowest);
    previousHighest = highest;
    EXPECT_TRUE(ReferenceWithin(lowest, highest, bounds.toleranceHz));
    EXPECT_EQ(set.spreadHz, ReferenceSpreadHz(lowest, highest));
    total += LastPlaces(highest) - LastPlaces(lowest);
  }
  return total;
}

// Independent of the library's median: sort and take the middle.
double ReferenceMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

// ---- Exhaustive search over random batches -------------------------------------------------

struct RandomCase {
  const char* name;
  std::size_t maxCrystals;  // each batch has 0..maxCrystals
  int setSize;
  bool coarseOffsets;  // whole Hz from a narrow range: many equal Fo and equal spreads
  std::optional<std::size_t> cap;
  std::optional<double> ldTolerancePct;
  int batches;
};

void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.name; }

class MatchingAgainstExhaustive : public ::testing::TestWithParam<RandomCase> {};

TEST_P(MatchingAgainstExhaustive, SameNumberOfSetsAndTotalSpread) {
  const RandomCase& c = GetParam();
  std::mt19937_64 random(0x9e3779b97f4a7c15ULL ^ std::hash<std::string>{}(c.name));
  for (int b = 0; b < c.batches; ++b) {
    const std::size_t count = std::uniform_int_distribution<std::size_t>(0, c.maxCrystals)(random);
    std::vector<double> offsets;
    std::vector<double> ld;
    for (std::size_t i = 0; i < count; ++i) {
      offsets.push_back(c.coarseOffsets
                            ? std::uniform_int_distribution<int>(0, 30)(random)
                            : std::uniform_real_distribution<double>(-200.0, 200.0)(random));
      // Mostly near 20 mH, one in five far off.
      ld.push_back(std::uniform_int_distribution<int>(0, 4)(random) == 0
                       ? std::uniform_real_distribution<double>(5.0, 40.0)(random)
                       : std::uniform_real_distribution<double>(19.5, 20.5)(random));
    }
    const std::vector<MatchCrystal> batch = Batch(offsets, ld);

    // The tolerance: often exactly the spread of two crystals of the batch, so that sets right
    // at the bound occur; otherwise anything from 0 to past the whole batch.
    double tolerance = std::uniform_real_distribution<double>(0.0, 150.0)(random);
    if (count >= 2 && std::uniform_int_distribution<int>(0, 1)(random) == 0) {
      std::uniform_int_distribution<std::size_t> pick(0, count - 1);
      const double a = batch[pick(random)].foKHz;
      const double z = batch[pick(random)].foKHz;
      tolerance = ReferenceSpreadHz(std::min(a, z), std::max(a, z));
    }
    const MatchBounds bounds{c.setSize, tolerance, c.cap, c.ldTolerancePct};
    const MatchOutcome outcome = MatchSets(batch, bounds);

    std::vector<double> kept;
    std::vector<std::size_t> excluded;
    const double medianLd = ReferenceMedian(ld);
    for (const MatchCrystal& crystal : batch) {
      if (c.ldTolerancePct &&
          std::abs(crystal.ldMH - medianLd) / medianLd * 100.0 > *c.ldTolerancePct) {
        excluded.push_back(crystal.row);
      } else {
        kept.push_back(crystal.foKHz);
      }
    }
    const ExhaustiveBest best = ExhaustiveMatch(kept, c.setSize, tolerance, c.cap);

    SCOPED_TRACE("batch " + std::to_string(b) + " of " + std::to_string(count) +
                 " crystals, tolerance " + std::to_string(tolerance) + " Hz");
    EXPECT_EQ(outcome.ldExcluded, excluded);
    EXPECT_TRUE(outcome.medianLdMH == medianLd || (std::isnan(medianLd) && count == 0))
        << outcome.medianLdMH << " vs " << medianLd;
    ASSERT_EQ(outcome.sets.size(), best.sets);
    EXPECT_EQ(CheckSets(batch, bounds, outcome), best.totalSpread);
    if (::testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    RandomBatches, MatchingAgainstExhaustive,
    ::testing::Values(RandomCase{"pairs", 12, 2, false, std::nullopt, std::nullopt, 300},
                      RandomCase{"pairs_equal_fo", 12, 2, true, std::nullopt, std::nullopt, 300},
                      RandomCase{"triples", 12, 3, false, std::nullopt, std::nullopt, 300},
                      RandomCase{"triples_equal_fo", 12, 3, true, std::nullopt, std::nullopt, 300},
                      RandomCase{"fours", 12, 4, false, std::nullopt, std::nullopt, 300},
                      RandomCase{"fours_equal_fo", 12, 4, true, std::nullopt, std::nullopt, 300},
                      RandomCase{"fives", 12, 5, false, std::nullopt, std::nullopt, 300},
                      RandomCase{"fives_equal_fo", 12, 5, true, std::nullopt, std::nullopt, 300},
                      RandomCase{"pairs_cap_1", 12, 2, false, 1, std::nullopt, 300},
                      RandomCase{"pairs_cap_2", 12, 2, true, 2, std::nullopt, 300},
                      RandomCase{"pairs_cap_3", 12, 2, false, 3, std::nullopt, 300},
                      RandomCase{"triples_cap_2", 12, 3, false, 2, std::nullopt, 300},
                      RandomCase{"triples_cap_1_equal_fo", 12, 3, true, 1, std::nullopt, 300},
                      RandomCase{"fours_cap_1_equal_fo", 12, 4, true, 1, std::nullopt, 300},
                      RandomCase{"cap_0", 10, 2, false, 0, std::nullopt, 50},
                      RandomCase{"pairs_ld_5pct", 12, 2, false, std::nullopt, 5.0, 300},
                      RandomCase{"triples_ld_2pct_cap_2", 12, 3, true, 2, 2.0, 300},
                      RandomCase{"fives_ld_50pct", 12, 5, false, std::nullopt, 50.0, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Boundaries, with the sets expected --------------------------------------------------

struct BoundaryCase {
  const char* name;
  std::vector<double> offsetsHz;
  int setSize;
  double toleranceHz;
  std::optional<std::size_t> cap;
  std::vector<std::vector<std::size_t>> sets;  // positions in offsetsHz, ascending Fo
};

void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

class MatchingBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(MatchingBoundary, ChoosesTheseSets) {
  const BoundaryCase& c = GetParam();
  const std::vector<MatchCrystal> batch = Batch(c.offsetsHz);
  const MatchOutcome outcome = MatchSets(batch, {c.setSize, c.toleranceHz, c.cap, std::nullopt});
  std::vector<std::vector<std::size_t>> positions;
  for (const MatchedSet& set : outcome.sets) {
    std::vector<std::size_t> p;
    for (const std::size_t row : set.rows) p.push_back(row - kFirstRow);
    positions.push_back(p);
  }
  EXPECT_EQ(positions, c.sets);
}

// The spread of 10 000.000 kHz and 10 000.050 kHz, worked out: 10 000.05 as a double is
// 10 000 + 13 743 895 347 / 2^38; the difference from 10 000 is exact, and so is its product
// with 1000, 1 717 986 918 375 / 2^35 = 49.99999999927240423858165740966796875 Hz.
constexpr double kFiftyHz = 0x1.8fffffffe7p+5;

INSTANTIATE_TEST_SUITE_P(
    Bounds, MatchingBoundary,
    ::testing::Values(
        BoundaryCase{"spread_equal_to_tolerance_is_within", {0, 50}, 2, kFiftyHz, {}, {{0, 1}}},
        BoundaryCase{
            "spread_one_ulp_over_is_not", {0, 50}, 2, std::nextafter(kFiftyHz, 0.0), {}, {}},
        BoundaryCase{"tolerance_0_equal_fo", {1, 0, 0, 2, 0}, 3, 0.0, {}, {{1, 2, 4}}},
        BoundaryCase{"fewer_crystals_than_n", {0, 1, 2}, 4, 100.0, {}, {}},
        BoundaryCase{"no_crystals", {}, 2, 100.0, {}, {}},
        // Equal Fo in the order given; the last one is left over.
        BoundaryCase{"all_identical",
                     std::vector<double>(10, 7.0),
                     3,
                     0.0,
                     {},
                     {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}},
        // Taking the tightest pair (1, 2) first leaves no second pair.
        BoundaryCase{"tightest_first_loses_a_set", {0, 4, 5, 9}, 2, 5.0, {}, {{0, 1}, {2, 3}}},
        // Two sets either way; the tighter pair of the upper three wins.
        BoundaryCase{"least_total_spread", {0, 1, 10, 16, 17}, 2, 10.0, {}, {{0, 1}, {3, 4}}},
        // Order of the input does not matter, only Fo.
        BoundaryCase{"unsorted_input", {17, 0, 16, 10, 1}, 2, 10.0, {}, {{1, 4}, {2, 0}}},
        BoundaryCase{"negative_tolerance", {0, 0}, 2, -1.0, {}, {}},
        BoundaryCase{"nan_tolerance", {0, 0}, 2, std::numeric_limits<double>::quiet_NaN(), {}, {}},
        // With a cap the tightest sets are kept.
        BoundaryCase{"cap_keeps_tightest", {0, 3, 10, 11, 20, 22}, 2, 5.0, 2, {{2, 3}, {4, 5}}},
        BoundaryCase{"cap_above_most", {0, 3, 10, 11}, 2, 5.0, 5, {{0, 1}, {2, 3}}},
        BoundaryCase{"cap_0", {0, 0}, 2, 5.0, 0, {}},
        // One set of 14, the largest filter.
        BoundaryCase{"fourteen",
                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40},
                     14,
                     13.5,
                     {},
                     {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The Ld filter, the medians and the summaries ----------------------------------------

struct LdFilterCase {
  const char* name;
  std::vector<double> offsetsHz;
  std::vector<double> ldMH;
  int setSize;
  std::vector<std::size_t> excluded;           // positions, in the order given
  std::vector<std::vector<std::size_t>> sets;  // positions, ascending Fo
  double medianLdMH;
};

void PrintTo(const LdFilterCase& c, std::ostream* os) { *os << c.name; }

class MatchingLdFilter : public ::testing::TestWithParam<LdFilterCase> {};

// Within 5 Hz, with the Ld filter at 10 %.
TEST_P(MatchingLdFilter, LeavesOutOnlyWhatLiesPastTheLimit) {
  const LdFilterCase& c = GetParam();
  const MatchOutcome outcome =
      MatchSets(Batch(c.offsetsHz, c.ldMH), {c.setSize, 5.0, std::nullopt, 10.0});
  std::vector<std::size_t> excluded;
  for (const std::size_t row : outcome.ldExcluded) excluded.push_back(row - kFirstRow);
  EXPECT_EQ(excluded, c.excluded);
  std::vector<std::vector<std::size_t>> sets;
  for (const MatchedSet& set : outcome.sets) {
    std::vector<std::size_t> positions;
    for (const std::size_t row : set.rows) positions.push_back(row - kFirstRow);
    sets.push_back(positions);
  }
  EXPECT_EQ(sets, c.sets);
  EXPECT_EQ(outcome.medianLdMH, c.medianLdMH);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, MatchingLdFilter,
    ::testing::Values(
        // The crystal at +1 Hz would pair with the one at 0 Hz; its Ld is 30 % off the median
        // 20.1 mH (the mean of 20.0 and 20.2).
        LdFilterCase{"odd_ld_left_out_before_matching",
                     {0, 1, 3, 50},
                     {20.0, 26.0, 20.2, 19.8},
                     2,
                     {1},
                     {{0, 2}},
                     20.1},
        // 22 mH and 18 mH are exactly 10 % from the median 20 mH.
        LdFilterCase{"exactly_at_the_limit_stays", {0, 1, 2}, {20.0, 22.0, 18.0}, 3, {}, {{0, 1, 2}},
                     20.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct MedianCase {
  const char* name;
  std::vector<double> foKHz;
  double median;
};

void PrintTo(const MedianCase& c, std::ostream* os) { *os << c.name; }

class MedianFo : public ::testing::TestWithParam<MedianCase> {};

TEST_P(MedianFo, OfTheBatch) {
  std::vector<MatchCrystal> batch;
  for (const double fo : GetParam().foKHz) batch.push_back({0, fo, 1.0, 1.0});
  const double median = MedianFoKHz(batch);
  if (std::isnan(GetParam().median)) {
    EXPECT_TRUE(std::isnan(median));
  } else {
    EXPECT_EQ(median, GetParam().median);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MedianFo,
    ::testing::Values(
        MedianCase{"none", {}, std::numeric_limits<double>::quiet_NaN()},
        MedianCase{"one", {4000.0}, 4000.0}, MedianCase{"odd", {3.0, 1.0, 2.0}, 2.0},
        MedianCase{"even_mean_of_middle_two", {4.0, 1.0, 3.0, 10.0}, 3.5},
        MedianCase{"even_with_equal_middle", {5.0, 5.0, 1.0, 9.0}, 5.0},
        MedianCase{"nan_left_out", {std::numeric_limits<double>::quiet_NaN(), 2.0, 7.0, 3.0}, 3.0},
        MedianCase{"infinity_counts", {std::numeric_limits<double>::infinity(), 2.0, 1.0}, 2.0},
        MedianCase{"near_the_double_range",
                   {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
                   std::numeric_limits<double>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchingSummary, MeansSpreadsOfTheSet) {
  std::vector<MatchCrystal> batch = {
      {7, 10000.002, 12.0, 3.0}, {9, 10000.000, 10.0, 1.0}, {8, 10000.020, 11.0, 2.0}};
  const MatchOutcome outcome = MatchSets(batch, {2, 5.0, std::nullopt, std::nullopt});
  ASSERT_EQ(outcome.sets.size(), 1u);
  const MatchedSet& set = outcome.sets[0];
  EXPECT_EQ(set.rows, (std::vector<std::size_t>{9, 7}));
  // 10 000.002 is 10 000 + 274 877 907 / 2^37 (0.0020000000004074536263942718505859375); that
  // difference times 1000, rounded: 2.0000000004074536 Hz.
  EXPECT_EQ(set.spreadHz, 0x1.00000000ep+1);
  EXPECT_DOUBLE_EQ(set.meanFoKHz, 10000.001);
  EXPECT_DOUBLE_EQ(set.meanLdMH, 11.0);
  EXPECT_DOUBLE_EQ(set.meanCqFF, 2.0);
  EXPECT_DOUBLE_EQ(set.ldSpreadPct, 2.0 / 11.0 * 100.0);
  EXPECT_EQ(outcome.medianFoKHz, 10000.002);
}

// With no two Fo equal the answer is the crystals' own, whatever order they come in; with a cap
// as well as without.
TEST(MatchingOrder, ShuffledInputSameSets) {
  std::mt19937_64 random(2024);
  std::vector<double> offsets;
  std::set<double> seen;
  while (offsets.size() < 300) {
    const double offset = std::uniform_real_distribution<double>(-300.0, 300.0)(random);
    if (seen.insert(offset).second) offsets.push_back(offset);
  }
  const std::vector<MatchCrystal> batch = Batch(offsets);
  for (const std::optional<std::size_t> cap : {std::optional<std::size_t>{}, {7}, {40}}) {
    const MatchBounds bounds{5, 9.0, cap, std::nullopt};
    const MatchOutcome first = MatchSets(batch, bounds);
    ASSERT_GT(first.sets.size(), 5u);
    for (int shuffle = 0; shuffle < 5; ++shuffle) {
      std::vector<MatchCrystal> shuffled = batch;
      std::shuffle(shuffled.begin(), shuffled.end(), random);
      const MatchOutcome again = MatchSets(shuffled, bounds);
      ASSERT_EQ(again.sets.size(), first.sets.size());
      for (std::size_t k = 0; k < first.sets.size(); ++k) {
        EXPECT_EQ(again.sets[k].rows, first.sets[k].rows) << "set " << k + 1;
      }
    }
  }
}

TEST(MatchingBounds, SetSizeOutsideTwoToFourteenIsRefused) {
  const std::vector<MatchCrystal> batch = Batch({0, 0, 0});
  for (const int size : {-1, 0, 1, 15}) {
    EXPECT_THROW(MatchSets(batch, {size, 5.0, std::nullopt, std::nullopt}), std::invalid_argument)
        << size;
  }
}

TEST(MatchingBounds, CrystalWithoutFiniteFoIsInNoSet) {
  std::vector<MatchCrystal> batch = Batch({0, 0, 0});
  batch[1].foKHz = std::numeric_limits<double>::infinity();
  const MatchOutcome outcome = MatchSets(batch, {2, 0.0, std::nullopt, std::nullopt});
  ASSERT_EQ(outcome.sets.size(), 1u);
  EXPECT_EQ(outcome.sets[0].rows, (std::vector<std::size_t>{kFirstRow, kFirstRow + 2}));
}

}  // namespace
}  // namespace ldfo::batch
