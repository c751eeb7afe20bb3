#pragma once
// The reference the matching is checked against: every way of forming disjoint sets of N out of
// a few crystals, tried one by one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ldfo::batch {

struct ExhaustiveBest {
  std::size_t sets = 0;
  std::int64_t totalSpread = 0;  // in LastPlaces (ReferenceSpread.h)
};

// The most sets (at most cap) of setSize crystals each within the tolerance, and the least total
// spread among those, "within" and the spread as ReferenceSpread.h reckons them. Exponential: for
// a dozen crystals or so.
ExhaustiveBest ExhaustiveMatch(const std::vector<double>& foKHz, int setSize, double toleranceHz,
                               std::optional<std::size_t> cap);

}  // namespace ldfo::batch
