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

// `x` is an Extended or a value of the set; the result is the set's value. Always inlined: a
// register value passed to a function of its own would go through memory (the x87's values are
// passed on the stack).
template <typename Ops, typename Value>
[[gnu::always_inline]] inline auto ScaleByPowerOfTenWith(Ops& ops, Value x, std::int32_t n) {
  using Result = decltype(ops.Multiply(x, x));
  if (n == 0) return Result(x);
  if (n <= -kScaleLimit) return Result(Extended{});
  const bool divide = n < 0;
  std::int32_t m = divide ? -n : n;
  if (m >= kScaleLimit) m = kScaleLimit - 1;
  // The power by reference: loaded from its table, not copied onto the stack first.
  auto apply = [&ops, divide](Result value, const Extended& power) -> Result {
    return divide ? ops.Divide(value, power) : ops.Multiply(value, power);
  };
  Result r = apply(x, kPowersOfTenUnits[m % 32]);
  if (m >= 32 && (m / 32) % 16 != 0) r = apply(r, kPowersOfTenThirtyTwos[(m / 32) % 16 - 1]);
  if (m / 512 != 0) r = apply(r, kPowersOfTenFiveTwelves[m / 512 - 1]);
  return r;
}

}  // namespace ldfo
