#pragma once
// Multiplication (FMUL): the full 128-bit product of the significands, rounded once.

#include "calc/float/ExtendedOperations.h"
#include "calc/soft/SoftNaN.h"
#include "calc/soft/SoftRounding.h"
#include "calc/soft/SoftWide.h"

namespace ldfo::soft {

namespace fast {

[[gnu::always_inline]] inline Extended Multiply(Extended a, Extended b, unsigned& flags) {
  const Kind ka = KindOf(a), kb = KindOf(b);
  Extended result;
  if (DecidedBySpecialOperand(a, ka, b, kb, result, flags)) return result;
  const bool negative = IsNegative(a) != IsNegative(b);
  if ((ka == Kind::Infinity && kb == Kind::Zero) || (ka == Kind::Zero && kb == Kind::Infinity)) {
    flags |= kInvalidFlag;
    return kIndefinite;
  }
  if (ka == Kind::Denormal || kb == Kind::Denormal) flags |= kDenormalFlag;
  if (ka == Kind::Infinity || kb == Kind::Infinity) return Infinity(negative);
  if (ka == Kind::Zero || kb == Kind::Zero) return Zero(negative);

  const Unpacked ua = Unpack(a), ub = Unpack(b);
  const wide::Product p = wide::Multiply(ua.significand, ub.significand);
  // Two significands in [2^63, 2^64) give a product in [2^126, 2^128). Its upper half is the
  // result's significand when bit 127 is set: value = (high + low/2^64) · 2^(ea + eb - 2·16383 -
  // 126 + 64), which is the packed form's 2^(e - 16383 - 63) for e = ea + eb - 16382; one place
  // less when the product needs a shift to the left.
  std::uint64_t high = p.high, low = p.low;
  std::int32_t exponent = ua.exponent + ub.exponent - (kExtendedBias - 1);
  if ((high & kIntegerBit) == 0) {
    high = (high << 1) | (low >> 63);
    low <<= 1;
    --exponent;
  }
  return RoundAndPack(negative, exponent, high, low, flags);
}

}  // namespace fast

}  // namespace ldfo::soft
