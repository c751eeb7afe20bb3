#pragma once
// Addition and subtraction (FADD, FSUB). A subtraction is the addition of the negated subtrahend,
// except that a NaN subtrahend is passed on with its own sign (SoftNaN.h).

#include <bit>
#include <utility>

#include "calc/float/ExtendedOperations.h"
#include "calc/soft/SoftNaN.h"
#include "calc/soft/SoftRounding.h"

namespace ldfo::soft {

// |a| + |b| with the sign both share. The smaller operand is aligned to the larger one's exponent
// into the tail; a carry out of the significand moves everything one place right.
[[gnu::always_inline]] inline Extended AddMagnitudes(bool negative, Unpacked a, Unpacked b,
                                                     unsigned& flags) {
  if (a.exponent < b.exponent) std::swap(a, b);
  std::uint64_t small = b.significand, tail = 0;
  ShiftRightJam(small, tail, static_cast<std::uint32_t>(a.exponent - b.exponent));
  std::uint64_t sum = a.significand + small;
  std::int32_t exponent = a.exponent;
  if (sum < small) {
    tail = (sum << 63) | (tail >> 1) | (tail & 1);
    sum = (sum >> 1) | kIntegerBit;
    ++exponent;
  }
  return RoundAndPack(negative, exponent, sum, tail, flags);
}

// a - b for operands of opposite sign taken as magnitudes: the result has the larger one's sign.
// Equal magnitudes cancel to +0, as round-to-nearest wants. The 128-bit difference is exact as
// long as the smaller operand lost nothing in the alignment (up to 64 places); beyond that it
// folded its lost bits into the lowest bit of the tail, far below the rounding position even after
// the one-place normalisation that such a difference can need, so the rounding is unchanged.
[[gnu::always_inline]] inline Extended SubtractMagnitudes(bool negative, Unpacked a, Unpacked b,
                                                          unsigned& flags) {
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    std::swap(a, b);
    negative = !negative;
  }
  if (a.exponent == b.exponent && a.significand == b.significand) return Zero(false);
  std::uint64_t small = b.significand, smallTail = 0;
  ShiftRightJam(small, smallTail, static_cast<std::uint32_t>(a.exponent - b.exponent));
  std::uint64_t tail = 0 - smallTail;
  std::uint64_t high = a.significand - small - (smallTail != 0 ? 1 : 0);
  std::int32_t exponent = a.exponent;
  if (high == 0) {  // only from nearby exponents, when the tail is exact
    high = tail;
    tail = 0;
    exponent -= 64;
  }
  const int shift = std::countl_zero(high);
  if (shift != 0) {
    high = (high << shift) | (tail >> (64 - shift));
    tail <<= shift;
    exponent -= shift;
  }
  return RoundAndPack(negative, exponent, high, tail, flags);
}

[[gnu::always_inline]] inline Extended AddSigned(Extended a, Extended b, bool subtract,
                                                 unsigned& flags) {
  const Kind ka = KindOf(a), kb = KindOf(b);
  Extended result;
  if (DecidedBySpecialOperand(a, ka, b, kb, result, flags)) return result;
  if (subtract) b = Negate(b);
  if (ka == Kind::Denormal || kb == Kind::Denormal) flags |= kDenormalFlag;
  if (ka == Kind::Infinity || kb == Kind::Infinity) {
    if (ka == kb && IsNegative(a) != IsNegative(b)) {
      flags |= kInvalidFlag;  // inf - inf
      return kIndefinite;
    }
    return ka == Kind::Infinity ? a : b;
  }
  if (ka == Kind::Zero || kb == Kind::Zero) {
    if (ka == kb) return Zero(IsNegative(a) && IsNegative(b));
    // The other operand unchanged, but packed again: a pseudo-denormal comes out normal.
    const Unpacked u = Unpack(ka == Kind::Zero ? b : a);
    return RoundAndPack(u.negative, u.exponent, u.significand, 0, flags);
  }
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  if (ua.negative == ub.negative) return AddMagnitudes(ua.negative, ua, ub, flags);
  return SubtractMagnitudes(ua.negative, ua, ub, flags);
}

namespace fast {

[[gnu::always_inline]] inline Extended Add(Extended a, Extended b, unsigned& flags) {
  return AddSigned(a, b, false, flags);
}

[[gnu::always_inline]] inline Extended Subtract(Extended a, Extended b, unsigned& flags) {
  return AddSigned(a, b, true, flags);
}

}  // namespace fast

}  // namespace ldfo::soft
