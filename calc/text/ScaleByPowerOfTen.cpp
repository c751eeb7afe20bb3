/*
 * Wraps the shared scaling template in one evaluated step, converting its result to Extended
 * inside.
 */
#include "calc/float/StepEvaluation.h"
#include "calc/text/NumberText.h"
#include "calc/text/PowerScaling.h"

namespace ldfo {

Extended ScaleByPowerOfTen(Extended x, std::int32_t n) {
  return EvaluateStep([&](auto& ops) { return Extended(ScaleByPowerOfTenWith(ops, x, n)); });
}

}  // namespace ldfo
