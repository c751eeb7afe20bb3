#pragma once
// The reference the matching is checked against: every way of forming disjoint sets of N out of
// a few crystals, tried one by one.

#include <cstddef>
#include <optional>
#include <vector>

#include "batch/match/FrequencyGrid.h"

namespace ldfo::batch {

struct ExhaustiveBest {
  std::size_t sets = 0;
  GridUnits totalSpread = 0;  // in steps of the grid given
};

// The most sets (at most cap) of setSize crystals each within the tolerance, and the least total
// spread among those. Exponential: for a dozen crystals or so.
ExhaustiveBest ExhaustiveMatch(const std::vector<double>& foKHz, int setSize, double toleranceHz,
                               std::optional<std::size_t> cap, const FrequencyGrid& grid);

}  // namespace ldfo::batch
