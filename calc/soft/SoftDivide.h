#pragma once
// Division (FDIV): a 64-bit quotient of the significands and the remainder to round it by.

#include "calc/float/ExtendedOperations.h"
#include "calc/soft/SoftNaN.h"
#include "calc/soft/SoftRounding.h"
#include "calc/soft/SoftWide.h"

namespace ldfo::soft {

// The tail of a quotient from its remainder r < divisor: the fraction r / divisor matters only as
// zero, below, at or above one half, and 2r against the divisor tells which (2r may need 65 bits,
// so r is set against divisor - r instead).
constexpr std::uint64_t QuotientTail(std::uint64_t remainder, std::uint64_t divisor) {
  if (remainder == 0) return 0;
  const std::uint64_t rest = divisor - remainder;
  if (remainder > rest) return kHalf | (kHalf >> 1);  // three quarters: above one half
  if (remainder == rest) return kHalf;
  return kHalf >> 1;  // one quarter: below one half, not zero
}

namespace fast {

[[gnu::always_inline]] inline Extended Divide(Extended a, Extended b, unsigned& flags) {
  const Kind ka = KindOf(a), kb = KindOf(b);
  Extended result;
  if (DecidedBySpecialOperand(a, ka, b, kb, result, flags)) return result;
  const bool negative = IsNegative(a) != IsNegative(b);
  if ((ka == Kind::Zero && kb == Kind::Zero) || (ka == Kind::Infinity && kb == Kind::Infinity)) {
    flags |= kInvalidFlag;
    return kIndefinite;
  }
  if (ka == Kind::Infinity) {
    if (kb == Kind::Denormal) flags |= kDenormalFlag;
    return Infinity(negative);  // also inf / 0, which is no division by zero
  }
  if (kb == Kind::Zero) {
    // Finite non-zero / 0. The x87 reports the division by zero alone, even for a denormal
    // dividend.
    flags |= kZeroDivideFlag;
    return Infinity(negative);
  }
  if (ka == Kind::Denormal || kb == Kind::Denormal) flags |= kDenormalFlag;
  if (ka == Kind::Zero || kb == Kind::Infinity) return Zero(negative);

  const Unpacked ua = Unpack(a), ub = Unpack(b);
  // Dividend significand · 2^63 when it is at least the divisor's, else · 2^64: either way the
  // quotient lies in [2^63, 2^64) and the 128-bit dividend's upper half stays below the divisor.
  // value = q · 2^(ea - eb - 63) or q · 2^(ea - eb - 64), the packed form's 2^(e - 16383 - 63)
  // for e = ea - eb + 16383 or ea - eb + 16382.
  const bool atLeast = ua.significand >= ub.significand;
  const std::uint64_t high = atLeast ? ua.significand >> 1 : ua.significand;
  const std::uint64_t low = atLeast ? ua.significand << 63 : 0;
  const wide::Quotient q = wide::Divide(high, low, ub.significand);
  const std::int32_t exponent = ua.exponent - ub.exponent + kExtendedBias - (atLeast ? 0 : 1);
  return RoundAndPack(negative, exponent, q.quotient, QuotientTail(q.remainder, ub.significand),
                      flags);
}

}  // namespace fast

}  // namespace ldfo::soft
