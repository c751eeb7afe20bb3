#pragma once
// The frequency counter's calibration: a counter whose time base runs P parts per million fast
// reads every frequency P ppm high, F_read = F_true · (1 + P·10⁻⁶). P is read by NumberFromText
// into extended, as any number, and a reading is corrected as
//   divisor = (10⁶ + P) / 10⁶       two extended roundings, each relative to the divisor itself
//   F_true  = F_read / divisor      one extended rounding
// all in 80-bit extended through the float unit's checked operations, between NumberFromText and
// the store of the reading into its double. The stored reading is therefore within half an ulp
// of the double plus about 2^-62 relatively of the exact F_read / (1 + P·10⁻⁶), for any P.
// P = 0 gives the divisor 1 exactly, and a division by 1 is exact: the stored reading is the
// window's, bit for bit.

#include <optional>

#include "calc/float/Extended.h"

namespace ldfo {

class FrequencyCorrection {
 public:
  // Empty when the divisor is not above zero (P at or below -10⁶: no counter reads that low),
  // which would turn every frequency negative or make it infinite.
  static std::optional<FrequencyCorrection> FromPpm(Extended ppm);

  Extended Divisor() const { return divisor_; }
  // Raises EOverflow where the quotient leaves the extended range; a quotient below it becomes
  // a subnormal or zero.
  Extended Corrected(Extended reading) const;

 private:
  explicit FrequencyCorrection(Extended divisor) : divisor_(divisor) {}
  Extended divisor_;
};

}  // namespace ldfo
