#include "calc/Calculate.h"

#include "calc/CrystalModel.h"
#include "calc/float/FloatUnit.h"
#include "calc/float/StepEvaluation.h"
#include "calc/text/NumberText.h"

namespace ldfo {

namespace {
constexpr int kLdDigits = 4;
constexpr int kFoDigits = 7;

// Converted and stored into its double before the next text is looked at; the store overflows
// for a value beyond the double range.
double Input(std::string_view text) {
  const Extended value = NumberFromText(text);
  return EvaluateStep([&](auto& ops) { return ops.Narrow(value); });
}

std::string ResultText(double value, int digits) {
  return GeneralNumberText(EvaluateStep([&](auto& ops) { return ops.Widen(value); }), digits);
}
}  // namespace

std::string Calculate(std::string_view C1, std::string_view C2, std::string_view C3,
                      std::string_view Cs, std::string_view F1, std::string_view F2) {
  TCrystalInputs in;
  in.C1 = Input(C1);
  in.C2 = Input(C2);
  in.C3 = Input(C3);
  in.Cs = Input(Cs);
  in.F1 = Input(F1);
  in.F2 = Input(F2);
  const TCrystalResults r = ComputeCrystalParameters(in);

  std::string text;
  text.reserve(64);  // 29 bytes of fixed text and two numbers of at most 14 characters
  text += "\rLкв =";
  text += ResultText(r.Ld, kLdDigits);
  text += " мГн;\rFo =";
  text += ResultText(r.Fo, kFoDigits);
  text += " кГц;";
  return text;
}

}  // namespace ldfo
