#include "calc/FrequencyCorrection.h"

#include "calc/float/ExtendedIntegers.h"
#include "calc/float/StepEvaluation.h"

namespace ldfo {

namespace {
constexpr Extended kMillion = ExtendedFromUint64(1000000);
}  // namespace

std::optional<FrequencyCorrection> FrequencyCorrection::FromPpm(Extended ppm) {
  const Extended divisor = EvaluateStep([&](auto& ops) {
    // 10⁶ + P first: near P = -10⁶ the sum is small, and 1 + P/10⁶ would keep the rounding
    // error of P/10⁶ as it stood against 1, many times the sum's own.
    const Extended millionths = ops.Add(kMillion, ppm);
    return ops.Divide(millionths, kMillion);
  });
  if (IsNaN(divisor) || IsNegative(divisor) || IsZero(divisor)) return std::nullopt;
  return FrequencyCorrection(divisor);
}

Extended FrequencyCorrection::Corrected(Extended reading) const {
  return EvaluateStep([&](auto& ops) { return ops.Divide(reading, divisor_); });
}

}  // namespace ldfo
