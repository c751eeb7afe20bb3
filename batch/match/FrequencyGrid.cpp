#include "batch/match/FrequencyGrid.h"

#include <bit>
#include <cmath>
#include <limits>

namespace ldfo::batch {
namespace {

// A double's significand has 53 bits: a value of exponent e is a multiple of 2^(e - 52).
constexpr int kSignificandBits = std::numeric_limits<double>::digits;

}  // namespace

FrequencyGrid::FrequencyGrid(std::span<const double> values, std::size_t maxTerms) {
  int lowest = std::numeric_limits<int>::max();
  int highest = std::numeric_limits<int>::min();
  for (const double v : values) {
    if (!std::isfinite(v) || v == 0.0) continue;
    // A subnormal's ilogb is its true exponent: its step comes out finer than needed, never
    // coarser.
    const int e = std::ilogb(v);
    lowest = std::min(lowest, e);
    highest = std::max(highest, e);
  }
  if (lowest > highest) return;  // nothing but zeros: any step will do
  // A value needs (highest - step + 1) bits and its sign; a sum of maxTerms differences of two
  // values log2(maxTerms) + 1 more; the penalty multiplies such a sum by a count up to maxTerms.
  const int termBits = std::bit_width(maxTerms + 1);
  // The product stays below 2^127 when a value has at most 125 - 2 termBits bits.
  const int valueBits = 125 - 2 * termBits;
  stepExponent_ = lowest - (kSignificandBits - 1);
  if (highest - stepExponent_ + 1 > valueBits) {
    stepExponent_ = highest + 1 - valueBits;
    exact_ = false;
  }
}

GridUnits FrequencyGrid::Units(double value) const {
  if (!std::isfinite(value)) return 0;
  // Scaling by a power of two is exact; the conversion truncates only on a coarsened grid,
  // and truncation is monotonic.
  return static_cast<GridUnits>(std::ldexp(value, -stepExponent_));
}

}  // namespace ldfo::batch
