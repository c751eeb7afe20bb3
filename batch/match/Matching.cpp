#include "batch/match/Matching.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "batch/match/FrequencyGrid.h"
#include "batch/match/Median.h"
#include "batch/match/Spread.h"
#include "batch/match/WindowChoice.h"

namespace ldfo::batch {
namespace {

constexpr int kSmallestSet = 2;
constexpr int kLargestSet = 14;  // the largest ladder filters built from one batch

// A crystal in the matching: its Fo and where it stands in the caller's list.
struct Candidate {
  double foKHz;
  std::size_t index;
};

double MedianOf(std::span<const MatchCrystal> crystals, double MatchCrystal::*field) {
  std::vector<double> values;
  values.reserve(crystals.size());
  for (const MatchCrystal& c : crystals) values.push_back(c.*field);
  return Median(std::move(values));
}

bool LdTooFar(double ldMH, double medianLdMH, double tolerancePct) {
  return std::abs(ldMH - medianLdMH) / std::abs(medianLdMH) * 100.0 > tolerancePct;
}

MatchedSet Summary(std::span<const MatchCrystal> crystals, std::span<const Candidate> members) {
  MatchedSet set;
  set.rows.reserve(members.size());
  // Sums in extended precision where the platform has it: N <= 14 terms lose nothing a double
  // mean would show.
  long double fo = 0;
  long double ld = 0;
  long double cq = 0;
  double ldLowest = crystals[members.front().index].ldMH;
  double ldHighest = ldLowest;
  for (const Candidate& m : members) {
    const MatchCrystal& c = crystals[m.index];
    set.rows.push_back(c.row);
    fo += c.foKHz;
    ld += c.ldMH;
    cq += c.cqFF;
    ldLowest = std::min(ldLowest, c.ldMH);
    ldHighest = std::max(ldHighest, c.ldMH);
  }
  const auto count = static_cast<long double>(members.size());
  set.spreadHz = SpreadHz(members.front().foKHz, members.back().foKHz);
  set.meanFoKHz = static_cast<double>(fo / count);
  set.meanLdMH = static_cast<double>(ld / count);
  set.meanCqFF = static_cast<double>(cq / count);
  set.ldSpreadPct = (ldHighest - ldLowest) / set.meanLdMH * 100.0;
  return set;
}

}  // namespace

double MedianFoKHz(std::span<const MatchCrystal> crystals) {
  return MedianOf(crystals, &MatchCrystal::foKHz);
}

MatchOutcome MatchSets(std::span<const MatchCrystal> crystals, const MatchBounds& bounds) {
  if (bounds.setSize < kSmallestSet || bounds.setSize > kLargestSet) {
    throw std::invalid_argument("set size outside 2..14");
  }
  const auto n = static_cast<std::size_t>(bounds.setSize);
  MatchOutcome outcome;
  outcome.medianFoKHz = MedianFoKHz(crystals);
  outcome.medianLdMH = MedianOf(crystals, &MatchCrystal::ldMH);

  std::vector<Candidate> candidates;
  candidates.reserve(crystals.size());
  for (std::size_t i = 0; i < crystals.size(); ++i) {
    const MatchCrystal& c = crystals[i];
    if (bounds.ldTolerancePct && LdTooFar(c.ldMH, outcome.medianLdMH, *bounds.ldTolerancePct)) {
      outcome.ldExcluded.push_back(c.row);
    } else if (std::isfinite(c.foKHz)) {
      candidates.push_back({c.foKHz, i});
    }
  }
  // Fo order; equal Fo in the order given, so that the answer depends on the input alone.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.foKHz < b.foKHz || (a.foKHz == b.foKHz && a.index < b.index);
  });

  std::vector<double> fo(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) fo[i] = candidates[i].foKHz;
  const FrequencyGrid grid(fo, candidates.size());
  std::vector<GridUnits> costs(candidates.size(), WindowChoice::kNoRun);
  for (std::size_t last = n - 1; last < fo.size(); ++last) {
    const std::size_t first = last + 1 - n;
    if (SpreadWithinTolerance(fo[first], fo[last], bounds.toleranceHz)) {
      costs[last] = grid.Units(fo[last]) - grid.Units(fo[first]);
    }
  }

  const WindowChoice choice(std::move(costs), n);
  const std::vector<std::size_t> ends =
      bounds.maxSets ? choice.AtMost(*bounds.maxSets) : choice.Most();
  outcome.sets.reserve(ends.size());
  for (const std::size_t last : ends) {
    outcome.sets.push_back(
        Summary(crystals, std::span<const Candidate>(candidates).subspan(last + 1 - n, n)));
  }
  return outcome;
}

}  // namespace ldfo::batch
