#pragma once
// Rounding to an integer (FRNDINT under round-to-nearest): ties go to the even integer, an
// inexact rounding reports the precision condition, and the sign survives (-0.3 gives -0).

#include <bit>

#include "calc/float/ExtendedIntegers.h"
#include "calc/float/ExtendedOperations.h"
#include "calc/soft/SoftNaN.h"
#include "calc/soft/SoftRounding.h"

namespace ldfo::soft {

namespace fast {

[[gnu::always_inline]] inline Extended RoundToInteger(Extended a, unsigned& flags) {
  const Kind k = KindOf(a);
  Extended result;
  if (DecidedBySpecialOperand(a, k, result, flags)) return result;
  if (k == Kind::Zero || k == Kind::Infinity) return a;
  if (k == Kind::Denormal) flags |= kDenormalFlag;

  const Unpacked u = Unpack(a);
  // value = significand · 2^(exponent - 16383 - 63): that many fraction bits below the point.
  const std::int32_t fractionBits = kExtendedBias + 63 - u.exponent;
  if (fractionBits <= 0) return a;  // 2^63 and beyond: every such value is an integer
  std::uint64_t integer = u.significand, fraction = 0;
  ShiftRightJam(integer, fraction, static_cast<std::uint32_t>(fractionBits));
  if (fraction == 0) return a;
  flags |= kPrecisionFlag;
  // integer < 2^63 here, so the increment cannot overflow.
  if (RoundsUp(integer, fraction)) ++integer;
  result = ExtendedFromUint64(integer);
  if (u.negative) result = Negate(result);
  return result;
}

}  // namespace fast

}  // namespace ldfo::soft
