#pragma once
// The one place where the portable arithmetic rounds a result and packs it into the 80-bit
// format, and so the only place that raises the precision, underflow and overflow conditions.
//
// Every operation delivers its exact result as a 64-bit significand, a 64-bit tail and an
// exponent: value = (significand + tail / 2^64) · 2^(exponent - 16383 - 63). The tail need not
// hold the exact fraction, only enough of it for rounding to nearest: it is zero exactly when the
// fraction is, and compares with 2^63 as the fraction compares with one half. Right shifts keep
// that so by folding whatever falls off the tail into its lowest bit.

#include <cstdint>

#include "calc/float/Extended.h"
#include "calc/float/FloatFlags.h"
#include "calc/soft/SoftOperand.h"

namespace ldfo::soft {

inline constexpr std::uint64_t kHalf = 1ULL << 63;  // a tail of exactly one half unit

// (significand, tail) shifted right by n bits, n of any size.
[[gnu::always_inline]] constexpr void ShiftRightJam(std::uint64_t& significand, std::uint64_t& tail,
                                                    std::uint32_t n) {
  if (n == 0) return;
  if (n < 64) {
    const bool lost = (tail << (64 - n)) != 0;
    tail = (significand << (64 - n)) | (tail >> n) | (lost ? 1 : 0);
    significand >>= n;
  } else if (n == 64) {
    tail = significand | (tail != 0 ? 1 : 0);
    significand = 0;
  } else if (n < 128) {
    const bool lost = ((significand << (128 - n)) | tail) != 0;
    tail = (significand >> (n - 64)) | (lost ? 1 : 0);
    significand = 0;
  } else {
    tail = (significand | tail) != 0 ? 1 : 0;
    significand = 0;
  }
}

// Round to nearest, ties to the even significand.
[[gnu::always_inline]] constexpr bool RoundsUp(std::uint64_t significand, std::uint64_t tail) {
  return tail > kHalf || (tail == kHalf && (significand & 1) != 0);
}

// The result below the normal range (exponent < 1), out of the way of the common path.
//
// Underflow as the x87 reports it with the condition masked: the result is tiny when, rounded to
// 64 bits with an unbounded exponent, it lies below 2^-16382, and the condition is raised only
// when the tiny result also had to be rounded once brought into the denormal range.
constexpr Extended RoundAndPackTiny(bool negative, std::int32_t exponent, std::uint64_t significand,
                                    std::uint64_t tail, unsigned& flags) {
  const std::uint16_t sign = negative ? kExtendedSignBit : 0;
  // Only a value just below 2^-16382 whose 64-bit rounding carries up to it is not tiny.
  const bool tiny = exponent < 0 || significand != ~0ULL || !RoundsUp(significand, tail);
  ShiftRightJam(significand, tail, static_cast<std::uint32_t>(1 - exponent));
  if (tail != 0) {
    flags |= kPrecisionFlag | (tiny ? kUnderflowFlag : 0u);
    if (RoundsUp(significand, tail)) ++significand;
  }
  // A denormal has exponent field 0; a rounding that reached 2^63 made the smallest normal
  // number, exponent field 1.
  return MakeExtended(static_cast<std::uint16_t>(sign | (significand >> 63)), significand);
}

// significand has bit 63 set; exponent may lie anywhere below the overflow range too. Underflow
// is RoundAndPackTiny's. Overflow delivers infinity (the masked response of round-to-nearest) and
// is always inexact.
[[gnu::always_inline]] constexpr Extended RoundAndPack(bool negative, std::int32_t exponent,
                                                       std::uint64_t significand,
                                                       std::uint64_t tail, unsigned& flags) {
  if (exponent < 1) [[unlikely]] {
    return RoundAndPackTiny(negative, exponent, significand, tail, flags);
  }
  const std::uint16_t sign = negative ? kExtendedSignBit : 0;
  if (tail != 0) {
    flags |= kPrecisionFlag;
    if (RoundsUp(significand, tail) && ++significand == 0) {
      significand = kIntegerBit;
      ++exponent;
    }
  }
  if (exponent >= kMaxBiasedExponent) {
    flags |= kOverflowFlag | kPrecisionFlag;
    return Infinity(negative);
  }
  return MakeExtended(static_cast<std::uint16_t>(sign | exponent), significand);
}

}  // namespace ldfo::soft
