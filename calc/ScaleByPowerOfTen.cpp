/*
 * Runs ScaleByPowerOfTenWith as one step, on the operations EvaluateStep hands it.
 */
#include "NumberText.h"
#include "PowerScaling.h"
#include "StepEvaluation.h"

namespace ldfo {

Extended ScaleByPowerOfTen(Extended x, std::int32_t n) {
  return EvaluateStep([&](auto& ops) { return ScaleByPowerOfTenWith(ops, x, n); });
}

}  // namespace ldfo
