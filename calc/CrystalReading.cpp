/*
 * Turns input texts into doubles and results back into text. A value stays extended from its
 * conversion through the optional correction and is rounded to double once, in Store.
 */
#include "calc/CrystalReading.h"

#include "calc/FrequencyCorrection.h"
#include "calc/float/StepEvaluation.h"
#include "calc/text/NumberText.h"
#include "calc/text/NumberValue.h"

namespace ldfo {

namespace {
// Narrowing is a step of its own, so its error is raised before the next text is read.
double Store(fast::Value value) {
  return EvaluateStep([&](auto& ops) { return ops.Narrow(value); });
}

// F1 and F2 are the fields the frequency counter gave.
constexpr bool IsFrequency(std::size_t field) { return field >= 4; }
}  // namespace

double StoredInput(std::string_view text) { return Store(NumberValueFromText(text)); }

TCrystalInputs ReadCrystalInputs(const CrystalInputTexts& texts, const TCrystalInputs& preset,
                                 const FrequencyCorrection* correction) {
  TCrystalInputs in = preset;
  // Same order as the texts; IsFrequency relies on F1 and F2 being at 4 and 5.
  double* const fields[kCrystalInputCount] = {&in.C1, &in.C2, &in.C3, &in.Cs, &in.F1, &in.F2};
  for (std::size_t i = 0; i < kCrystalInputCount; ++i) {
    if (!texts[i]) continue;
    const fast::Value read = NumberValueFromText(*texts[i]);
    *fields[i] =
        correction != nullptr && IsFrequency(i) ? Store(correction->Corrected(read)) : Store(read);
  }
  return in;
}

void AppendResultText(std::string& out, double value, int digits) {
  AppendWidenedNumberText(out, value, digits);
}

}  // namespace ldfo
