#pragma once
// Square root (FSQRT), correctly rounded: the integer square root of the significand widened to
// 128 bits, and its remainder to round by.

#include <array>
#include <cstdint>

#include "calc/float/ExtendedOperations.h"
#include "calc/soft/SoftNaN.h"
#include "calc/soft/SoftRounding.h"
#include "calc/soft/SoftWide.h"

namespace ldfo::soft {

// floor(sqrt(x)) for a 64-bit x, one result bit per step (the digit-by-digit method in base 4):
// the table of first roots below is made with it, and the tests hold SquareRoot64 against it.
constexpr std::uint64_t SquareRoot64ByDigits(std::uint64_t x) {
  std::uint64_t root = 0, rest = 0;
  for (int i = 0; i < 32; ++i) {
    rest = (rest << 2) | (x >> 62);
    x <<= 2;
    root <<= 1;
    const std::uint64_t trial = (root << 1) | 1;
    if (rest >= trial) {
      rest -= trial;
      root |= 1;
    }
  }
  return root;
}

// For an x >= 2^62, by its top eight bits t (64 to 255): floor(sqrt(the largest x with those bits))
// + 1, at least the root of every such x and at most 1/128 above it.
inline constexpr std::array<std::uint64_t, 192> kFirstRoots = [] {
  std::array<std::uint64_t, 192> roots{};
  for (std::uint64_t t = 64; t < 256; ++t) {
    const std::uint64_t largest = t == 255 ? ~0ULL : ((t + 1) << 56) - 1;
    roots[t - 64] = SquareRoot64ByDigits(largest) + 1;
  }
  return roots;
}();

// floor(sqrt(x)) for x >= 2^62, by Newton's steps y' = floor((y + x/y) / 2) down from a first
// root. While y is above floor(sqrt(x)), y' is below y (x/y < y) and not below floor(sqrt(x)) (the
// mean of y and x/y is at least sqrt(x), and taking x/y's floor first leaves the mean's floor
// unchanged); at floor(sqrt(x)) itself y' is not below y. So the steps stop there, after four or
// five from a first root 1/128 above. No sum overflows: y <= 2^32 and x/y < 2^33.
constexpr std::uint64_t SquareRoot64(std::uint64_t x) {
  std::uint64_t y = kFirstRoots[(x >> 56) - 64];
  for (;;) {
    const std::uint64_t next = (y + x / y) >> 1;
    if (next >= y) return y;
    y = next;
  }
}

constexpr bool LessThan(wide::Product a, wide::Product b) {
  return a.high < b.high || (a.high == b.high && a.low < b.low);
}

struct Root {
  std::uint64_t root;  // floor(sqrt(n))
  std::uint64_t tail;  // the rounding tail of sqrt(n) - root (SoftRounding.h)
};

// The square root of n = high · 2^64 + low, for high >= 2^62 (so the root has 64 bits).
// A first root s of the upper half gives 32 bits; one Newton step from x = s · 2^32,
// r = (x + n/x) / 2 = s·2^32 + (n - s²·2^64) / (2·s·2^32), doubles them. The mean of x and n/x is
// never below sqrt(n), and taking the quotient's floor and then its half's floor is the floor of
// the exact half, so r >= floor(sqrt(n)); it exceeds it by at most (x - sqrt(n))² / 2x < 1 plus
// rounding, and stepping down while r² > n settles it.
constexpr Root SquareRoot128(std::uint64_t high, std::uint64_t low) {
  const std::uint64_t s = SquareRoot64(high);  // in [2^31, 2^32)
  const std::uint64_t scaled = s << 32;        // >= 2^63, and above high - s² <= 2s
  const wide::Quotient step = wide::Divide(high - s * s, low, scaled);
  std::uint64_t r = scaled + (step.quotient >> 1);
  if (r < scaled) r = ~0ULL;  // the step overshot 2^64; the root itself is below
  const wide::Product n{high, low};
  while (LessThan(n, wide::Multiply(r, r))) --r;
  // The remainder n - r² lies in [0, 2r]. sqrt(n) = r + 1/2 would need n = r² + r + 1/4, never an
  // integer, so the root is never a tie: it rounds up exactly when the remainder exceeds r.
  const wide::Product square = wide::Multiply(r, r);
  const std::uint64_t remainderLow = low - square.low;
  const std::uint64_t remainderHigh = high - square.high - (low < square.low ? 1 : 0);
  std::uint64_t tail = 0;
  if (remainderHigh != 0 || remainderLow > r) {
    tail = kHalf | (kHalf >> 1);
  } else if (remainderLow != 0) {
    tail = kHalf >> 1;
  }
  return {r, tail};
}

namespace fast {

[[gnu::always_inline]] inline Extended SquareRoot(Extended a, unsigned& flags) {
  const Kind k = KindOf(a);
  Extended result;
  if (DecidedBySpecialOperand(a, k, result, flags)) return result;
  if (k == Kind::Zero) return a;  // sqrt(-0) = -0
  if (IsNegative(a)) {
    flags |= kInvalidFlag;
    return kIndefinite;
  }
  if (k == Kind::Infinity) return a;
  if (k == Kind::Denormal) flags |= kDenormalFlag;

  const Unpacked u = Unpack(a);
  // a = m · 2^e with m = significand / 2^63 in [1, 2) and e = exponent - 16383. With e even,
  // sqrt(a) = sqrt(m) · 2^(e/2) and n = significand · 2^63 = m · 2^126 has the root sqrt(m)·2^63;
  // with e odd, sqrt(a) = sqrt(2m) · 2^((e-1)/2) and n = significand · 2^64. Either root lies in
  // [2^63, 2^64), a packed significand for the exponent 16383 + floor(e/2).
  const std::int32_t e = u.exponent - kExtendedBias;
  const bool odd = (e & 1) != 0;
  const std::uint64_t high = odd ? u.significand : u.significand >> 1;
  const std::uint64_t low = odd ? 0 : u.significand << 63;
  const Root root = SquareRoot128(high, low);
  // e >> 1 is floor(e / 2) for negative e too (arithmetic shift, guaranteed since C++20).
  return RoundAndPack(false, kExtendedBias + (e >> 1), root.root, root.tail, flags);
}

}  // namespace fast

}  // namespace ldfo::soft
