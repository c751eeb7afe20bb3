#pragma once
// The extended operations in plain integer arithmetic, bit for bit and condition for condition
// what the x87 delivers with every exception masked, round to nearest and a 64-bit significand
// (ExtendedOperations.h). No floating-point instruction is involved, so the results are the same
// on every processor: ARM boards, whose long double is another format, give the digits a PC
// gives.
//
// They are the raw operations wherever the processor has no x87 (or the portable arithmetic is
// chosen: calc/CMakeLists.txt); they exist under their own names in every build, so that the
// tests and the benchmarks can hold them against the x87 in one program.

#include <cstdint>

#include "calc/float/ExtendedIntegers.h"
#include "calc/float/ExtendedOperations.h"
#include "calc/float/X87ControlWord.h"
#include "calc/soft/SoftAddSubtract.h"
#include "calc/soft/SoftCompare.h"
#include "calc/soft/SoftDivide.h"
#include "calc/soft/SoftFromDouble.h"
#include "calc/soft/SoftMultiply.h"
#include "calc/soft/SoftRoundToInteger.h"
#include "calc/soft/SoftSquareRoot.h"
#include "calc/soft/SoftToDouble.h"

namespace ldfo::soft {

LDFO_DECLARE_RAW_OPERATIONS()

// The fast forms for a step (StepEvaluation.h): there is no processor status, so each operation
// adds the conditions it reports to those collected in `flags` so far. They are defined in the
// headers above, one per operation, and inlined where a step uses them: a chain of them then keeps
// its values and its conditions in registers, a constant operand (the 1 of a reciprocal) is taken
// apart once when the step is compiled, and a double widened twice is widened once. The raw forms
// (Operations.cpp) are the same code with the conditions cleared first.
namespace fast {

using Value = Extended;

inline Value FromUint64(std::uint64_t v) { return ExtendedFromUint64(v); }

template <typename T>
inline unsigned Conditions(const T&, unsigned collected) {
  return collected;
}

inline void ClearConditions() {}

// No processor unit is involved in these operations.
inline void ResetProcessor() {}
inline constexpr std::uint16_t kProcessorControl = 0x037F;
#if LDFO_LONG_DOUBLE_IS_X87
// The program's own long double arithmetic beside them (ldfo-batch's sums over a set of crystals)
// still runs on the x87 where long double is its format: its word is kept to the program's as
// with the x87 operations.
inline std::uint16_t ProcessorControl() { return x87word::Read(); }
inline void LoadProcessorControl(std::uint16_t word) { x87word::Load(word); }
#else
inline std::uint16_t ProcessorControl() { return kProcessorControl; }
inline void LoadProcessorControl(std::uint16_t) {}
#endif

}  // namespace fast

}  // namespace ldfo::soft
