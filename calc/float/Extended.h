#pragma once
// The 80-bit extended format in which the crystal model and both number conversions compute:
// sign bit, 15-bit exponent biased by 16383, 64-bit significand with an explicit integer bit.
// The two fields lie exactly as the x87 stores such a value in memory (significand at offset 0,
// sign and exponent at offset 8), so the native arithmetic loads and stores this struct directly
// and the portable arithmetic works on the same bits: both give the same value the same bits.

#include <cstdint>

namespace ldfo {

struct Extended {
  std::uint64_t significand = 0;   // bit 63 is the integer bit: 1 for normal values
  std::uint16_t signExponent = 0;  // bit 15 sign, bits 0..14 biased exponent

  // Identity of the bits, not numeric equality (+0 and -0 differ here).
  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;
inline constexpr std::uint16_t kExtendedSignBit = 0x8000;
inline constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;

constexpr Extended MakeExtended(std::uint16_t signExponent, std::uint64_t significand) {
  Extended x;
  x.significand = significand;
  x.signExponent = signExponent;
  return x;
}

constexpr bool IsNegative(Extended x) { return (x.signExponent & kExtendedSignBit) != 0; }
constexpr int BiasedExponent(Extended x) { return x.signExponent & kExtendedExponentMask; }
constexpr bool IsZero(Extended x) { return BiasedExponent(x) == 0 && x.significand == 0; }
// Infinity and not-a-number both have the all-ones exponent; infinity has only the integer bit.
constexpr bool IsInfinity(Extended x) {
  return BiasedExponent(x) == kExtendedExponentMask && x.significand == kIntegerBit;
}
constexpr bool IsNaN(Extended x) {
  return BiasedExponent(x) == kExtendedExponentMask && !IsInfinity(x);
}

// Sign changes are exact and raise nothing, like the x87's FCHS and FABS.
constexpr Extended Negate(Extended x) {
  x.signExponent ^= kExtendedSignBit;
  return x;
}
constexpr Extended Magnitude(Extended x) {
  x.signExponent &= kExtendedExponentMask;
  return x;
}

}  // namespace ldfo
