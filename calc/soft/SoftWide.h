#pragma once
// The two double-width integer steps the portable extended arithmetic needs: the full 128-bit
// product of two 64-bit significands, and the division of a 128-bit number by a 64-bit one with
// a 64-bit quotient and remainder.
//
// Where the compiler has a 128-bit integer type (GCC and Clang on every 64-bit target) it does the
// work; elsewhere (32-bit ARM boards, for instance) the same results come from 32-bit halves. Both
// versions are always compiled, under their own names, so that the tests can hold the halves
// against the compiler's type on this machine.

#include <bit>
#include <cstdint>

namespace ldfo::soft::wide {

struct Product {
  std::uint64_t high;
  std::uint64_t low;
};

struct Quotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

namespace halves {

inline constexpr std::uint64_t kHalfMask = 0xFFFFFFFFULL;  // the lower 32 bits
inline constexpr std::uint64_t kHalfBase = 1ULL << 32;     // one unit of the upper half

// Schoolbook multiplication on 32-bit digits; no partial sum can overflow 64 bits, since
// (2^32 - 1)^2 + 2·(2^32 - 1) = 2^64 - 1.
constexpr Product Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & kHalfMask, a1 = a >> 32;
  const std::uint64_t b0 = b & kHalfMask, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & kHalfMask) + (p10 & kHalfMask);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kHalfMask)};
}

// (high·2^64 + low) / divisor for high < divisor, so that the quotient fits 64 bits: long division
// in base 2^32 with the divisor normalised and each quotient digit estimated from the top digits
// and corrected at most twice (Knuth's algorithm D for a two-digit divisor).
constexpr Quotient Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  const int shift = std::countl_zero(divisor);
  const std::uint64_t v = divisor << shift;
  const std::uint64_t v1 = v >> 32, v0 = v & kHalfMask;
  const std::uint64_t u32 = (high << shift) | (shift == 0 ? 0 : low >> (64 - shift));
  const std::uint64_t u10 = low << shift;
  const std::uint64_t u1 = u10 >> 32, u0 = u10 & kHalfMask;

  std::uint64_t q1 = u32 / v1;
  std::uint64_t rest = u32 - q1 * v1;
  while (q1 >= kHalfBase || q1 * v0 > ((rest << 32) | u1)) {
    --q1;
    rest += v1;
    if (rest >= kHalfBase) break;
  }
  const std::uint64_t u21 = (u32 << 32) + u1 - q1 * v;

  std::uint64_t q0 = u21 / v1;
  rest = u21 - q0 * v1;
  while (q0 >= kHalfBase || q0 * v0 > ((rest << 32) | u0)) {
    --q0;
    rest += v1;
    if (rest >= kHalfBase) break;
  }
  const std::uint64_t remainder = ((u21 << 32) + u0 - q0 * v) >> shift;
  return {(q1 << 32) | q0, remainder};
}

}  // namespace halves

#if defined(__SIZEOF_INT128__)
namespace native {

__extension__ typedef unsigned __int128 Unsigned128;

constexpr Product Multiply(std::uint64_t a, std::uint64_t b) {
  const Unsigned128 p = Unsigned128(a) * b;
  return {std::uint64_t(p >> 64), std::uint64_t(p)};
}

constexpr Quotient Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  // One library division: the remainder is below 2^64, so its lower 64 bits, which the quotient
  // gives back with a multiplication, are all of it.
  const std::uint64_t q = std::uint64_t(((Unsigned128(high) << 64) | low) / divisor);
  return {q, low - q * divisor};
}

}  // namespace native
using native::Divide;
using native::Multiply;
#else
using halves::Divide;
using halves::Multiply;
#endif

}  // namespace ldfo::soft::wide
