#pragma once
// The Calculate command: the six texts of the input fields in, the result box's text out.

#include <string>
#include <string_view>

namespace ldfo {

// The significant digits the result box shows of Ld and of Fo.
inline constexpr int kWindowLdDigits = 4;
inline constexpr int kWindowFoDigits = 7;

// Converts C1, C2, C3, Cs (pF), F1, F2 (kHz) in that order, each stored as a double before the
// next is read, computes the crystal and returns
//   "\rLкв =" Ld(4 digits) " мГн;" "\r" "Fo =" Fo(7 digits) " кГц;"
// in UTF-8 with single "\r" line breaks. Raises EConvertError for the first text that is not a
// number, EOverflow for a value beyond the double range, and EZeroDivide, EInvalidOp or EOverflow
// from the arithmetic; catches nothing. Runs with the processor's unit in the setting of the
// arithmetic whatever other code left in it, and puts that code's setting back
// (ProcessorControlScope, FloatUnit.h).
std::string Calculate(std::string_view C1, std::string_view C2, std::string_view C3,
                      std::string_view Cs, std::string_view F1, std::string_view F2);

}  // namespace ldfo
