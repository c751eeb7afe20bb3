#pragma once
// Widening a double (FLD m64): always exact. A subnormal double reports the denormal-operand
// condition and becomes a normal extended number; a signalling NaN is made quiet and reports an
// invalid operation; NaN payloads move to the top of the extended fraction.

#include <bit>

#include "calc/float/ExtendedOperations.h"
#include "calc/float/FloatFlags.h"
#include "calc/soft/SoftDoubleFormat.h"
#include "calc/soft/SoftOperand.h"

namespace ldfo::soft {

namespace fast {

[[gnu::always_inline]] inline Extended FromDouble(double d, unsigned& flags) {
  using namespace binary64;
  const std::uint64_t bits = Bits(d);
  const std::uint16_t sign = (bits & kSignBit) != 0 ? kExtendedSignBit : 0;
  const int exponent = static_cast<int>(bits >> kFractionBits) & kMaxExponent;
  const std::uint64_t fraction = bits & kFractionMask;
  if (exponent == kMaxExponent) {
    std::uint64_t significand = kIntegerBit | (fraction << kDroppedBits);
    if (fraction != 0 && (fraction & binary64::kQuietBit) == 0) {
      flags |= kInvalidFlag;
      significand |= soft::kQuietBit;
    }
    return MakeExtended(sign | kExtendedExponentMask, significand);
  }
  if (exponent == 0) {
    if (fraction == 0) return MakeExtended(sign, 0);
    flags |= kDenormalFlag;
    // fraction · 2^(1 - 1023 - 52) = (fraction << shift) · 2^(e - 16383 - 63) with the integer bit
    // on top for e = 16383 + 63 + 1 - 1023 - 52 - shift.
    const int shift = std::countl_zero(fraction);
    const int e = kExtendedBias + 63 + 1 - kBias - kFractionBits - shift;
    return MakeExtended(static_cast<std::uint16_t>(sign | e), fraction << shift);
  }
  return MakeExtended(static_cast<std::uint16_t>(sign | (exponent - kBias + kExtendedBias)),
                      kIntegerBit | (fraction << kDroppedBits));
}

}  // namespace fast

}  // namespace ldfo::soft
