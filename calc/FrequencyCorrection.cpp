#include "calc/FrequencyCorrection.h"

#include "calc/float/ExtendedIntegers.h"
#include "calc/float/StepEvaluation.h"

namespace ldfo {

namespace {
constexpr Extended kOne = ExtendedFromUint64(1);
constexpr Extended kMillion = ExtendedFromUint64(1000000);
}  // namespace

std::optional<FrequencyCorrection> FrequencyCorrection::FromPpm(Extended ppm) {
  const Extended divisor = EvaluateStep([&](auto& ops) {
    const Extended fraction = ops.Divide(ppm, kMillion);
    return ops.Add(kOne, fraction);
  });
  if (IsNaN(divisor) || IsNegative(divisor) || IsZero(divisor)) return std::nullopt;
  return FrequencyCorrection(divisor);
}

Extended FrequencyCorrection::Corrected(Extended reading) const {
  return EvaluateStep([&](auto& ops) { return ops.Divide(reading, divisor_); });
}

}  // namespace ldfo
