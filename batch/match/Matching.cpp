/*
 * Filters and sorts the crystals, prices each window of N neighbours, lets WindowChoice pick among
 * them and summarises the picks. The sorted entries, their Fo values and the window costs share
 * one index, so a chosen end addresses all three. The caller's list keeps its own order and is
 * reached through the index stored in each entry.
 */
#include "batch/match/Matching.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "batch/match/FoOrder.h"
#include "batch/match/FrequencyGrid.h"
#include "batch/match/LdFilter.h"
#include "batch/match/Median.h"
#include "batch/match/Spread.h"
#include "batch/match/WindowChoice.h"

namespace ldfo::batch {
namespace {

constexpr int kSmallestSet = 2;
constexpr int kLargestSet = 14;  // the largest ladder filters built from one batch

// Copies the chosen field out first, because Median reorders what it is given.
double MedianOf(std::span<const MatchCrystal> crystals, double MatchCrystal::*field) {
  std::vector<double> values;
  values.reserve(crystals.size());
  for (const MatchCrystal& c : crystals) values.push_back(c.*field);
  return Median(std::move(values));
}

// Needs at least one member, since the Ld range starts from the first. Rows come out in the
// members' order, so these must already ascend in Fo.
MatchedSet Summary(std::span<const MatchCrystal> crystals, std::span<const FoEntry> members,
                   double lowestFoKHz, double highestFoKHz) {
  MatchedSet set;
  set.rows.reserve(members.size());
  // Sums in extended precision where the platform has it: N <= 14 terms lose nothing a double
  // mean would show.
  long double fo = 0;
  long double ld = 0;
  long double cq = 0;
  double ldLowest = crystals[members.front().index].ldMH;
  double ldHighest = ldLowest;
  for (const FoEntry& m : members) {
    const MatchCrystal& c = crystals[m.index];
    set.rows.push_back(c.row);
    fo += c.foKHz;
    ld += c.ldMH;
    cq += c.cqFF;
    ldLowest = std::min(ldLowest, c.ldMH);
    ldHighest = std::max(ldHighest, c.ldMH);
  }
  const auto count = static_cast<long double>(members.size());
  set.spreadHz = SpreadHz(lowestFoKHz, highestFoKHz);
  set.meanFoKHz = static_cast<double>(fo / count);
  set.meanLdMH = static_cast<double>(ld / count);
  set.meanCqFF = static_cast<double>(cq / count);
  // Ld of 9.9, 10.0 and 10.1 gives 0.2 / 10.0 x 100 = 2 percent.
  set.ldSpreadPct = (ldHighest - ldLowest) / set.meanLdMH * 100.0;
  return set;
}

}  // namespace

double MedianLdMH(std::span<const MatchCrystal> crystals) {
  return MedianOf(crystals, &MatchCrystal::ldMH);
}

double MedianFoKHz(std::span<const MatchCrystal> crystals) {
  return MedianOf(crystals, &MatchCrystal::foKHz);
}

MatchOutcome MatchSets(std::span<const MatchCrystal> crystals, const MatchBounds& bounds) {
  // Checked before the cast below, which would turn a negative size into a huge unsigned one.
  if (bounds.setSize < kSmallestSet || bounds.setSize > kLargestSet) {
    throw std::invalid_argument("set size outside 2..14");
  }
  const auto n = static_cast<std::size_t>(bounds.setSize);
  MatchOutcome outcome;
  outcome.medianLdMH = MedianLdMH(crystals);

  std::vector<FoEntry> order;
  order.reserve(crystals.size());
  for (std::size_t i = 0; i < crystals.size(); ++i) {
    const MatchCrystal& c = crystals[i];
    // The Ld test comes first: a crystal failing it is listed as excluded even if its Fo is not
    // finite, while one with only a bad Fo is dropped without being listed.
    if (bounds.ldTolerancePct &&
        LdBeyondTolerance(c.ldMH, outcome.medianLdMH, *bounds.ldTolerancePct)) {
      outcome.ldExcluded.push_back(c.row);
    } else if (std::isfinite(c.foKHz)) {
      order.push_back({FoKey(c.foKHz), i});
    }
  }
  SortByFo(order);
  std::vector<double> fo(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) fo[i] = FoOfKey(order[i].key);
  // Every crystal is in the order: its middle is the median, without another pass.
  outcome.medianFoKHz =
      order.size() == crystals.size() ? MedianOfSorted(fo) : MedianFoKHz(crystals);

  const FrequencyGrid grid(fo, fo.size());
  std::vector<GridUnits> costs(fo.size(), WindowChoice::kNoRun);
  // With N = 4 the first window ends at 3 and starts at 0. Fewer than N crystals give no window,
  // hence no sets.
  for (std::size_t last = n - 1; last < fo.size(); ++last) {
    const std::size_t first = last + 1 - n;
    if (SpreadWithinTolerance(fo[first], fo[last], bounds.toleranceHz)) {
      // Ascending order keeps this from going negative, where it could be mistaken for kNoRun;
      // windows too wide keep kNoRun.
      costs[last] = grid.Units(fo[last]) - grid.Units(fo[first]);
    }
  }

  const WindowChoice choice(std::move(costs), n);
  const std::vector<std::size_t> ends =
      bounds.maxSets ? choice.AtMost(*bounds.maxSets) : choice.Most();
  outcome.sets.reserve(ends.size());
  // The members of a set lie anywhere in the caller's list: ask for those of a set a few ahead
  // while summing up this one, or each read waits for memory.
  constexpr std::size_t kAhead = 4;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    // Adding to k, rather than subtracting from the size, avoids unsigned wraparound when there
    // are fewer than four sets.
    if (k + kAhead < ends.size()) {
      for (std::size_t j = ends[k + kAhead] + 1 - n; j <= ends[k + kAhead]; ++j) {
        __builtin_prefetch(&crystals[order[j].index]);
      }
    }
    const std::size_t last = ends[k];
    // An end of 7 with N = 4 takes entries 4 to 7; the same Fo pair that passed the tolerance
    // gives the reported spread.
    outcome.sets.push_back(Summary(crystals,
                                   std::span<const FoEntry>(order).subspan(last + 1 - n, n),
                                   fo[last + 1 - n], fo[last]));
  }
  return outcome;
}

}  // namespace ldfo::batch
