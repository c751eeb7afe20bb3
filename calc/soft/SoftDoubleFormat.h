#pragma once
// The fields of a 64-bit IEEE double, for the conversions to and from the extended format.

#include <bit>
#include <cstdint>

namespace ldfo::soft::binary64 {

inline constexpr int kFractionBits = 52;
inline constexpr int kBias = 1023;
inline constexpr int kMaxExponent = 0x7FF;  // 11 bits all ones: infinity and NaN
inline constexpr std::uint64_t kSignBit = 1ULL << 63;
inline constexpr std::uint64_t kFractionMask = (1ULL << kFractionBits) - 1;
inline constexpr std::uint64_t kQuietBit = 1ULL << (kFractionBits - 1);
inline constexpr std::uint64_t kInfinityBits = std::uint64_t(kMaxExponent) << kFractionBits;
// The x87's default NaN stored as a double: negative, quiet, empty payload.
inline constexpr std::uint64_t kIndefiniteBits = kSignBit | kInfinityBits | kQuietBit;
// An extended significand holds 64 bits, a double's 53 (52 stored and the implied one).
inline constexpr int kDroppedBits = 64 - (kFractionBits + 1);

inline std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }
inline double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

}  // namespace ldfo::soft::binary64
