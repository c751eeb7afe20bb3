#include "batch/match/FrequencyGrid.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace ldfo::batch {
namespace {

// A double is (-1)^s x m x 2^e with an integer m < 2^53: the fields of its bits, read directly
// (a million crystals are converted twice each; the library's ilogb and ldexp cost more).
struct Parts {
  bool finite;
  bool negative;
  std::uint64_t m;
  int e;
};

constexpr int kFractionBits = std::numeric_limits<double>::digits - 1;  // 52
constexpr int kExponentBias = 1023 + kFractionBits;                     // 1075
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

Parts PartsOf(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const auto field = static_cast<int>(bits >> kFractionBits & 0x7FF);
  const std::uint64_t fraction = bits & kFractionMask;
  const bool negative = bits >> 63;
  if (field == 0x7FF) return {false, negative, 0, 0};
  // A subnormal has no hidden bit and the exponent of the smallest normal.
  if (field == 0) return {true, negative, fraction, 1 - kExponentBias};
  return {true, negative, fraction | (std::uint64_t{1} << kFractionBits), field - kExponentBias};
}

}  // namespace

FrequencyGrid::FrequencyGrid(std::span<const double> values, std::size_t maxTerms) {
  int lowest = std::numeric_limits<int>::max();   // of the lowest set bit's weight
  int highest = std::numeric_limits<int>::min();  // of the highest bit's weight, plus one
  for (const double v : values) {
    const Parts p = PartsOf(v);
    if (!p.finite || p.m == 0) continue;
    lowest = std::min(lowest, p.e);
    highest = std::max(highest, p.e + static_cast<int>(std::bit_width(p.m)));
  }
  if (lowest > highest) return;  // nothing but zeros: any step will do
  // A value needs (highest - step) bits and its sign; a sum of maxTerms differences of two
  // values log2(maxTerms) + 1 more; the penalty multiplies such a sum by a count up to maxTerms.
  // The product stays below 2^127 when a value has at most 125 - 2 termBits bits.
  const int termBits = std::bit_width(maxTerms + 1);
  const int valueBits = 125 - 2 * termBits;
  stepExponent_ = lowest;
  if (highest - stepExponent_ > valueBits) {
    stepExponent_ = highest - valueBits;
    exact_ = false;
  }
}

GridUnits FrequencyGrid::Units(double value) const {
  const Parts p = PartsOf(value);
  if (!p.finite) return 0;
  // m x 2^(e - step): exact on the grid; on a coarsened one the bits below the step are cut,
  // which keeps the order of the values.
  const int shift = p.e - stepExponent_;
  GridUnits units = 0;
  if (shift >= 0) {
    units = static_cast<GridUnits>(p.m) << shift;
  } else if (shift > -64) {
    units = static_cast<GridUnits>(p.m >> -shift);
  }
  return p.negative ? -units : units;
}

}  // namespace ldfo::batch
