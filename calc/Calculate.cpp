#include "calc/Calculate.h"

#include "calc/CrystalModel.h"
#include "calc/CrystalReading.h"
#include "calc/float/FloatUnit.h"

namespace ldfo {

std::string Calculate(std::string_view C1, std::string_view C2, std::string_view C3,
                      std::string_view Cs, std::string_view F1, std::string_view F2) {
  // Every Calculate on the processor's setting for the arithmetic, whatever ran before it.
  const ProcessorControlScope processor;
  const TCrystalResults r = ComputeCrystalParameters(ReadCrystalInputs({C1, C2, C3, Cs, F1, F2}));

  std::string text;
  text.reserve(64);  // 29 bytes of fixed text and two numbers of at most 14 characters
  text += "\rLкв =";
  AppendResultText(text, r.Ld, kWindowLdDigits);
  text += " мГн;\rFo =";
  AppendResultText(text, r.Fo, kWindowFoDigits);
  text += " кГц;";
  return text;
}

}  // namespace ldfo
