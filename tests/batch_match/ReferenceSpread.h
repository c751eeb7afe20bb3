#pragma once
// The checks' own reckoning of a set's spread, sharing no code with the matching, so that a
// fault in the library's spread or in its grid shows as a difference instead of being repeated
// by the reference.
//
// The spread in Hz is what the matching promises (Spread.h): the kHz difference times 1000,
// each step rounded once to double. Totals are summed exactly in the last place of the test
// batches' values: every double from 8192 to 16384 kHz (2^13 to 2^14) is an integer multiple
// of 2^(13 - 52) = 2^-39 kHz, so such a value times 2^39 is an exact integer below 2^53.

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace ldfo::batch {

inline double ReferenceSpreadHz(double lowestKHz, double highestKHz) {
  return (highestKHz - lowestKHz) * 1000.0;
}

inline bool ReferenceWithin(double lowestKHz, double highestKHz, double toleranceHz) {
  return ReferenceSpreadHz(lowestKHz, highestKHz) <= toleranceHz;
}

// The value in units of 2^-39 kHz, exactly.
inline std::int64_t LastPlaces(double kHz) {
  if (!(kHz >= 8192.0 && kHz < 16384.0)) {
    throw std::out_of_range("the reference counts in the last place of 8192..16384 kHz only");
  }
  return static_cast<std::int64_t>(std::ldexp(kHz, 39));
}

}  // namespace ldfo::batch
