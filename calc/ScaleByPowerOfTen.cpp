#include "NumberText.h"

#include "FloatUnit.h"
#include "PowersOfTen.h"

namespace ldfo {

namespace {
// A text's exponent stops at 4999 and the digit estimate of a number is at most 18 - (-4950),
// so callers stay well inside ±5120 = 10·512, where the five-hundred-twelves table ends.
constexpr std::int32_t kScaleLimit = 5120;
}  // namespace

Extended ScaleByPowerOfTen(Extended x, std::int32_t n) {
  if (n == 0) return x;
  if (n <= -kScaleLimit) return Extended{};
  const bool divide = n < 0;
  std::int32_t m = divide ? -n : n;
  if (m >= kScaleLimit) m = kScaleLimit - 1;
  auto apply = [divide](Extended value, Extended power) {
    return divide ? fp::Divide(value, power) : fp::Multiply(value, power);
  };
  x = apply(x, kPowersOfTenUnits[m % 32]);
  if (m >= 32 && (m / 32) % 16 != 0) x = apply(x, kPowersOfTenThirtyTwos[(m / 32) % 16 - 1]);
  if (m / 512 != 0) x = apply(x, kPowersOfTenFiveTwelves[m / 512 - 1]);
  return x;
}

}  // namespace ldfo
