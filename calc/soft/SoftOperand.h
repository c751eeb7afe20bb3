#pragma once
// How the portable arithmetic sees an operand: the class the x87 gives the bits of an 80-bit
// register, and a finite value taken apart into sign, exponent and normalised significand.
//
// The 80-bit format has encodings that the other IEEE formats lack, because its integer bit is
// stored rather than implied. The x87 (387 and later, which is every processor this program runs
// on) treats them so, and the portable operations do exactly the same:
//   - denormal: exponent field 0, significand non-zero, integer bit 0. A finite value
//     significand · 2^(1 - 16383 - 63); arithmetic on it reports the denormal-operand condition.
//   - pseudo-denormal: exponent field 0 with the integer bit set. The x87 reads it as the
//     denormal it would be, with the same value as exponent field 1, reports the
//     denormal-operand condition, and never produces one: a result with that value comes out
//     with exponent field 1.
//   - unnormal (exponent 1..32766 without the integer bit), pseudo-infinity and pseudo-NaN
//     (exponent 32767 without the integer bit): unsupported. Every operation that takes one
//     reports an invalid operation and delivers the default NaN, whatever the other operand is,
//     a signalling NaN included.
// Loading and storing the 80-bit format itself never changes or reports anything.

#include <bit>
#include <cstdint>

#include "calc/float/Extended.h"

namespace ldfo::soft {

enum class Kind : std::uint8_t {
  Zero,
  Denormal,  // pseudo-denormals included
  Normal,
  Infinity,
  QuietNaN,
  SignallingNaN,
  Unsupported,
};

inline constexpr int kMaxBiasedExponent = kExtendedExponentMask;  // 32767: infinity and NaN
inline constexpr std::uint64_t kQuietBit = 1ULL << 62;  // the fraction's top bit: quiet NaN
// The x87's "indefinite": negative quiet NaN with an empty payload, the result of every invalid
// operation that has no NaN operand to pass on.
inline constexpr Extended kIndefinite = MakeExtended(0xFFFF, kIntegerBit | kQuietBit);

[[gnu::always_inline]] constexpr Kind KindOf(Extended x) {
  const int e = BiasedExponent(x);
  if (e == 0) return x.significand == 0 ? Kind::Zero : Kind::Denormal;
  if ((x.significand & kIntegerBit) == 0) return Kind::Unsupported;
  if (e != kMaxBiasedExponent) return Kind::Normal;
  const std::uint64_t fraction = x.significand & ~kIntegerBit;
  if (fraction == 0) return Kind::Infinity;
  return (fraction & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
}

[[gnu::always_inline]] constexpr bool IsNaNKind(Kind k) {
  return k == Kind::QuietNaN || k == Kind::SignallingNaN;
}

[[gnu::always_inline]] constexpr Extended Infinity(bool negative) {
  return MakeExtended(negative ? 0xFFFF : 0x7FFF, kIntegerBit);
}
[[gnu::always_inline]] constexpr Extended Zero(bool negative) {
  return MakeExtended(negative ? 0x8000 : 0, 0);
}

// A finite non-zero value as significand · 2^(exponent - 16383 - 63), with bit 63 of the
// significand set. For a denormal the exponent goes below 1 as far as the significand had to be
// shifted, so that every operation works on a normalised significand and only the final
// rounding (SoftRounding.h) brings a value back into the denormal range.
struct Unpacked {
  bool negative;
  std::int32_t exponent;
  std::uint64_t significand;
};

[[gnu::always_inline]] constexpr Unpacked Unpack(Extended x) {
  Unpacked u{IsNegative(x), BiasedExponent(x), x.significand};
  if (u.exponent == 0) {
    // A denormal's value is that of exponent 1 with its leading zeros; a pseudo-denormal has none.
    const int shift = std::countl_zero(u.significand);
    u.significand <<= shift;
    u.exponent = 1 - shift;
  }
  return u;
}

}  // namespace ldfo::soft
