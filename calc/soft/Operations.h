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

namespace ldfo::soft {

LDFO_DECLARE_RAW_OPERATIONS()

// The fast forms for a step (StepEvaluation.h): there is no processor status, so each operation
// adds the conditions it reports to those collected in `flags` so far.
namespace fast {

using Value = Extended;

#define LDFO_SOFT_COLLECTING_OPERATION(Result, Name, CheckedName, Parameters, Arguments) \
  inline Result Name LDFO_WITH_FLAGS_PARAMETER Parameters {                              \
    const unsigned collected = flags;                                                    \
    const Result r = soft::Name LDFO_WITH_FLAGS_ARGUMENT Arguments;                      \
    flags |= collected;                                                                  \
    return r;                                                                            \
  }
LDFO_EXTENDED_OPERATIONS(LDFO_SOFT_COLLECTING_OPERATION)
#undef LDFO_SOFT_COLLECTING_OPERATION

inline Value FromUint64(std::uint64_t v) { return ExtendedFromUint64(v); }

template <typename T>
inline unsigned Conditions(const T&, unsigned collected) {
  return collected;
}

inline void ClearConditions() {}

// No processor unit is involved.
inline void ResetProcessor() {}

}  // namespace fast

}  // namespace ldfo::soft
