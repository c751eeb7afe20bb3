#pragma once
// What must hold for NumberFromText on any input (FuzzInput.h for the layout of the bytes):
//   - the outcome is a value or EConvertError with "'<text>' is not a valid floating point
//     value", the text exactly as passed; nothing else is raised, nothing crashes;
//   - afterwards the caller's control word is back, the float status is clear, the processor's
//     own settings and the decimal separator are untouched;
//   - the outcome is the same when earlier work left conditions in the float status and in the
//     processor's status word;
//   - a text without a number's shape is rejected; a text with one is accepted when its value
//     lies clearly inside the extended range and rejected when clearly beyond it;
//   - an accepted value is finite and carries the sign the text writes; where the reading is
//     exact by construction it is MPFR's correctly rounded reading of the text, elsewhere it lies
//     within the error that the accumulation of its digits and three roundings can make.

#include <string>
#include <string_view>

namespace ldfo::fuzz {

// "" when everything holds, else a description of the first thing that does not.
std::string CheckNumberFromText(std::string_view input);

}  // namespace ldfo::fuzz
