#pragma once
// Crystals in ascending Fo, equal Fo in the order given: a radix sort on the bits of the double,
// stable, so that the order given breaks the ties without a second key. For a million crystals
// it takes a fraction of a comparison sort's time, which leaves the matching room for its pass.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ldfo::batch {

struct FoEntry {
  std::uint64_t key;  // FoKey(fo): unsigned order is the order of the values
  std::size_t index;  // where the crystal stands in the caller's list
};

// Finite values only; -0 is taken as +0.
std::uint64_t FoKey(double foKHz);
double FoOfKey(std::uint64_t key);

// Sorts by key, stably.
void SortByFo(std::vector<FoEntry>& entries);

}  // namespace ldfo::batch
