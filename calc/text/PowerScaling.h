#pragma once
// x · 10^n with at most three roundings, for either set of operations (StepEvaluation.h):
// by the nearest extended values of 10^(n mod 32), 10^(32·((n div 32) mod 16)) and
// 10^(512·(n div 512)); division for negative n. 10^n itself is never formed.

#include <cstdint>

#include "calc/float/Extended.h"
#include "calc/text/PowersOfTen.h"

namespace ldfo {

// A text's exponent stops at 4999 and the digit estimate of a number is at most 18 - (-4950),
// so callers stay well inside ±5120 = 10·512, where the five-hundred-twelves table ends.
inline constexpr std::int32_t kScaleLimit = 5120;

template <typename Ops>
Extended ScaleByPowerOfTenWith(Ops& ops, Extended x, std::int32_t n) {
  if (n == 0) return x;
  if (n <= -kScaleLimit) return Extended{};
  const bool divide = n < 0;
  std::int32_t m = divide ? -n : n;
  if (m >= kScaleLimit) m = kScaleLimit - 1;
  auto apply = [&ops, divide](Extended value, Extended power) {
    return divide ? ops.Divide(value, power) : ops.Multiply(value, power);
  };
  x = apply(x, kPowersOfTenUnits[m % 32]);
  if (m >= 32 && (m / 32) % 16 != 0) x = apply(x, kPowersOfTenThirtyTwos[(m / 32) % 16 - 1]);
  if (m / 512 != 0) x = apply(x, kPowersOfTenFiveTwelves[m / 512 - 1]);
  return x;
}

}  // namespace ldfo
