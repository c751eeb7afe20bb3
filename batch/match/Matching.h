#pragma once
// Matched sets for ladder filters: from the computed crystals of one batch, the greatest number
// of disjoint sets of N crystals whose series frequencies Fo lie within a tolerance of each other,
// and among those the sets of the smallest total spread.
//
// Flow: Ld filter (optional) -> crystals in Fo order -> every run of N neighbours in that order
// is a candidate set -> the best choice of disjoint runs (WindowChoice) -> one summary per set.
// Only runs of neighbours need to be considered: in any best answer a set with a crystal left out
// between its lowest and highest Fo can take that crystal instead of its highest one, and two sets
// that interleave can be regrouped into the lower N and the upper N, neither exchange widening any
// spread or losing a set.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace ldfo::batch {

// One computed crystal; row is the caller's handle and is handed back unchanged.
struct MatchCrystal {
  std::size_t row;
  double foKHz;
  double ldMH;
  double cqFF;
};

struct MatchBounds {
  int setSize;         // N, 2..14
  double toleranceHz;  // the largest Fo spread (highest - lowest) allowed within a set
  std::optional<std::size_t> maxSets;    // K: at most this many sets
  std::optional<double> ldTolerancePct;  // leave out crystals whose Ld is this far from the median
};

struct MatchedSet {
  std::vector<std::size_t> rows;  // ascending Fo
  double spreadHz;                // SpreadHz(lowest Fo, highest Fo)
  double meanFoKHz;
  double meanLdMH;
  double meanCqFF;
  double ldSpreadPct;  // (highest Ld - lowest Ld) / mean Ld x 100
};

struct MatchOutcome {
  std::vector<MatchedSet> sets;         // set k is sets[k-1], numbered by ascending Fo
  std::vector<std::size_t> ldExcluded;  // rows left out by the Ld filter, in the order given
  double medianFoKHz;                   // of every crystal given (NaN when none is)
  double medianLdMH;                    // likewise
};

// The sets, exactly optimal: first the number of sets, min(K, the most that exist), is the
// greatest possible; then the total of the sets' spreads is the least possible, the spreads
// summed without rounding (FrequencyGrid). "Within the tolerance" is SpreadWithinTolerance.
//
// Ties: crystals of equal Fo are taken in the order given. Without a cap, among answers equally
// good the crystals of higher Fo are the ones left out, so that the sets lie as low in Fo as they
// can. With a cap the answer found among equally good ones is fixed by the input alone.
//
// The Ld filter: a crystal is left out when |Ld - median Ld| / |median Ld| x 100 > PCT, the
// median taken over every crystal given. A crystal whose Fo is not finite is never in a set.
// Throws std::invalid_argument when setSize is outside 2..14.
MatchOutcome MatchSets(std::span<const MatchCrystal> crystals, const MatchBounds& bounds);

// The median Ld of the crystals given, as the Ld filter takes it.
double MedianLdMH(std::span<const MatchCrystal> crystals);

// The median Fo of the crystals given (a NaN left out); of an even count the mean of the two
// middle values; NaN for none.
double MedianFoKHz(std::span<const MatchCrystal> crystals);

}  // namespace ldfo::batch
