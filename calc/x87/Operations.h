#pragma once
// The extended operations on the x87 itself. The processor's control word is all-masked with a
// 64-bit significand and round-to-nearest (the Linux default, and what FNINIT loads), so every
// instruction delivers its masked result and only sets status bits.
//
// Each operation is written once, as the fast form below: one asm volatile statement that loads
// its operands, operates and stores its result, without touching the status. The raw form
// (Operations.cpp) is made from it: clear the status, the fast form, read the status.
//
// On the x87 the conditions accumulate in the processor's status word; reading it (FNSTSW) or
// clearing it (FNCLEX) costs more than the operation itself, so a step runs the fast forms and
// reads the status once at its end (StepEvaluation.h). GCC keeps volatile asm statements in their
// order relative to one another and never drops or merges them, so every operation of a step has
// run, in program order, when the step's final status read (also volatile, and reading the
// step's result from memory) executes.
//
// AT&T operand order: "fsub %st(1), %st" is st(0) := st(0) - st(1); only these non-popping forms
// with st(0) as destination are used, so the assembler's reversed fsubr/fdivr mnemonics of the
// popping forms never come into play.

#include <limits>

#include "calc/float/ExtendedOperations.h"
#include "calc/float/FloatFlags.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the native extended arithmetic needs the x87 80-bit long double");

namespace ldfo::x87 {

LDFO_DECLARE_RAW_OPERATIONS()

namespace fast {

// st(0) = a, st(1) = b, then `op`; result popped into r, b popped.
#define LDFO_X87_BINARY(op)    \
  Extended r;                  \
  asm volatile(                \
      "fldt %[b]\n\t"          \
      "fldt %[a]\n\t" op       \
      "\n\t"                   \
      "fstpt %[r]\n\t"         \
      "fstp %%st(0)"           \
      : [r] "=m"(r)            \
      : [a] "m"(a), [b] "m"(b) \
      : "st", "st(1)");        \
  return r

// Load one operand (an extended or a double), apply `op` (possibly nothing), store the result as
// `Result`: FSQRT and FRNDINT, FLD m64 of a double, and FSTP m64, the store that rounds to double
// and can overflow.
#define LDFO_X87_UNARY(Result, load, op, store, operand)                                          \
  Result r;                                                                                       \
  asm volatile(load " %[x]\n\t" op "\n\t" store " %[r]" : [r] "=m"(r) : [x] "m"(operand) : "st"); \
  return r

// The conditions are the processor's; `flags` is there for the shape every backend shares.
inline Extended Add(Extended a, Extended b, unsigned&) { LDFO_X87_BINARY("fadd %%st(1), %%st"); }
inline Extended Subtract(Extended a, Extended b, unsigned&) {
  LDFO_X87_BINARY("fsub %%st(1), %%st");
}
inline Extended Multiply(Extended a, Extended b, unsigned&) {
  LDFO_X87_BINARY("fmul %%st(1), %%st");
}
inline Extended Divide(Extended a, Extended b, unsigned&) { LDFO_X87_BINARY("fdiv %%st(1), %%st"); }
inline Extended SquareRoot(Extended a, unsigned&) {
  LDFO_X87_UNARY(Extended, "fldt", "fsqrt", "fstpt", a);
}
inline Extended RoundToInteger(Extended a, unsigned&) {
  LDFO_X87_UNARY(Extended, "fldt", "frndint", "fstpt", a);
}
inline Extended FromDouble(double d, unsigned&) {
  LDFO_X87_UNARY(Extended, "fldl", "", "fstpt", d);
}
inline double ToDouble(Extended a, unsigned&) { LDFO_X87_UNARY(double, "fldt", "", "fstpl", a); }

#undef LDFO_X87_BINARY
#undef LDFO_X87_UNARY

// FUCOMIP: quiet comparison into the integer flags.
inline Ordering Compare(Extended a, Extended b, unsigned&) {
  unsigned char below, equal, unordered;
  asm volatile(
      "fldt %[b]\n\t"
      "fldt %[a]\n\t"
      "fucomip %%st(1), %%st\n\t"
      "fstp %%st(0)\n\t"
      "setb %[below]\n\t"
      "sete %[equal]\n\t"
      "setp %[unordered]"
      : [below] "=q"(below), [equal] "=q"(equal), [unordered] "=q"(unordered)
      : [a] "m"(a), [b] "m"(b)
      : "st", "st(1)", "cc");
  if (unordered) return Ordering::Unordered;
  if (equal) return Ordering::Equal;
  return below ? Ordering::Less : Ordering::Greater;
}

// The conditions met since the status was last cleared; reads `after` from memory, so it runs
// after whatever computed it.
template <typename T>
inline unsigned Conditions(const T& after, unsigned) {
  unsigned short sw;
  asm volatile("fnstsw %[sw]" : [sw] "=a"(sw) : "m"(after));
  return sw & kAllFloatFlags;
}

inline void ClearConditions() { asm volatile("fnclex"); }

// FNINIT: flags and stack cleared, control word 0x037F (all masked, 64-bit significand, round to
// nearest), which is the state these operations rely on.
inline void ResetProcessor() {
  asm volatile("fninit" ::: "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

}  // namespace fast

}  // namespace ldfo::x87
