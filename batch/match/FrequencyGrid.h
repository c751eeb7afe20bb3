#pragma once
// Fo values as integers on one binary grid, so that sums of spreads are exact. A double is an
// integer significand times a power of two; taking the grid step as the least such power among
// the batch's values makes every value an integer multiple of it, and the difference of two
// values, and any sum of differences, an exact integer.

#include <cstddef>
#include <span>

namespace ldfo::batch {

// 128 bits hold the largest grid value (GridUnits::kMaxValueBits) times any count of sets.
__extension__ typedef __int128 GridUnits;

class FrequencyGrid {
 public:
  // The grid for these values (finite ones; others are ignored) with room for sums of up to
  // maxTerms differences and for those sums times maxTerms (the matching's penalty). Exact while
  // the largest value is at most 2^(125 - 2 log2 maxTerms - 53) times the smallest non-zero one:
  // 2^32, over nine decimal orders, for a million crystals. A batch spanning more (no real one
  // does) is rounded onto a coarser grid, which keeps the order of the values.
  FrequencyGrid(std::span<const double> values, std::size_t maxTerms);

  // The value in grid steps; non-decreasing in value.
  GridUnits Units(double value) const;

  // True when every value given is an exact multiple of the step.
  bool Exact() const { return exact_; }

 private:
  int stepExponent_ = 0;  // the grid step is 2^stepExponent_
  bool exact_ = true;
};

}  // namespace ldfo::batch
