#pragma once
// The best choice of disjoint runs of N neighbours among crystals in Fo order. A run is known by
// the index of its last crystal; runs ending at i and j (i < j) are disjoint when j - i >= N.
//
// Most runs: a dynamic programme over the crystals, each either left out or closing a run, in
// one pass. A cap K below that most: the least total cost of exactly k runs is convex in k (of
// an answer with k - 1 runs and one with k + 1, the groups of runs that overlap one another
// can be traded to give two answers of k runs at the same total), so a penalty per run, searched
// by bisection, finds the cost K runs take, and trading groups between the fewest-run and the
// most-run answers of that penalty gives exactly K.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "batch/match/FrequencyGrid.h"

namespace ldfo::batch {

class WindowChoice {
 public:
  // No run ends here: the crystals before it are too few, or their spread too wide.
  static constexpr GridUnits kNoRun = -1;

  // costs[i]: the cost (spread in grid units, >= 0) of the run ending at i, or kNoRun.
  WindowChoice(std::vector<GridUnits> costs, std::size_t runLength);

  // The ends of the most runs there are, of the least total cost; ascending. Among answers
  // equally good, later crystals are left out first.
  std::vector<std::size_t> Most() const;

  // The ends of exactly min(cap, the most) runs of the least total cost; ascending.
  std::vector<std::size_t> AtMost(std::size_t cap) const;

 private:
  enum class Prefer { kMostRuns, kFewerOnTie, kMoreOnTie };
  struct Pass {
    std::size_t runs = 0;
    std::vector<std::uint8_t> closes;  // closes[p]: the first p crystals end with a run
  };

  Pass Run(Prefer prefer, GridUnits penalty, bool keepChoices) const;
  std::vector<std::size_t> Ends(const Pass& pass) const;
  GridUnits Total(const std::vector<std::size_t>& ends) const;
  std::vector<std::size_t> Trade(const std::vector<std::size_t>& fewer,
                                 const std::vector<std::size_t>& more, std::size_t cap) const;

  std::vector<GridUnits> costs_;
  std::size_t runLength_;
};

}  // namespace ldfo::batch
