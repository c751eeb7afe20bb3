#pragma once
// Exact conversions between unsigned 64-bit integers and the extended format. Any integer below
// 2^64 fits the 64-bit significand, so neither direction rounds.

#include <bit>
#include <cstdint>

#include "calc/float/Extended.h"

namespace ldfo {

constexpr Extended ExtendedFromUint64(std::uint64_t v) {
  if (v == 0) return Extended{};
  const int shift = std::countl_zero(v);
  return MakeExtended(static_cast<std::uint16_t>(kExtendedBias + 63 - shift), v << shift);
}

// For a non-negative integral value below 2^64 (the rounded digit block of a number).
constexpr std::uint64_t Uint64FromIntegralExtended(Extended x) {
  if (x.significand == 0) return 0;
  const int unbiased = BiasedExponent(x) - kExtendedBias;  // 0..63 for 1 <= x < 2^64
  if (unbiased < 0) return 0;
  return x.significand >> (63 - unbiased);
}

// floor(log2 |x|) of a finite non-zero value, also for subnormals: the value is
// significand · 2^(max(e, 1) - 16383 - 63), and its top set bit gives the binade.
constexpr int BinaryExponent(Extended x) {
  const int e = BiasedExponent(x) == 0 ? 1 : BiasedExponent(x);
  return (63 - std::countl_zero(x.significand)) + e - kExtendedBias - 63;
}

}  // namespace ldfo
