#pragma once
// What must hold for Calculate on any six texts (FuzzInput.h for the layout of the bytes):
//   - the outcome is the result text or EConvertError, EZeroDivide, EInvalidOp or EOverflow;
//     nothing else is raised, nothing crashes;
//   - when an input cannot be read or stored into its double, the error is that of the first
//     such input in the order C1, C2, C3, Cs, F1, F2, with its message; otherwise no
//     EConvertError;
//   - afterwards the unit is in its start-up state (control word 0x1332, and after an error a
//     clear status) and the processor's own settings are untouched;
//   - the result text is "\rLкв =" Ld " мГн;\rFo =" Fo " кГц;" with Ld and Fo laid out as the
//     result box writes numbers, at 4 and 7 digits, each of which reads back to a number that is
//     written the same way again;
//   - a second run on the same texts gives the same outcome, also when earlier work left masked
//     conditions in the float status and any conditions in the processor's status word.

#include <string>
#include <string_view>

namespace ldfo::fuzz {

// "" when everything holds, else a description of the first thing that does not.
std::string CheckCalculate(std::string_view input);

}  // namespace ldfo::fuzz
