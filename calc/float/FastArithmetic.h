#pragma once
// The extended operations without a look at the conditions: for running a whole step of a
// calculation at full speed and looking at its conditions once at the end (StepEvaluation.h).
//
// On the x87 the conditions accumulate in the processor's status word; reading it (FNSTSW) or
// clearing it (FNCLEX) costs more than the operation itself. Each operation is an asm volatile
// statement: GCC keeps volatile asm statements in their order relative to one another and never
// drops or merges them, so every operation of a step has run, in program order, when the
// step's final status read (also volatile, and reading the step's result from memory) executes.
// The portable arithmetic has no processor status; its conditions accumulate in `acc`.

#include "calc/float/ExtendedArithmetic.h"
#include "calc/float/FloatFlags.h"

namespace ldfo::fast {

#if LDFO_NATIVE_X87

#define LDFO_X87_FAST_BINARY(op) \
  Extended r;                    \
  asm volatile(                  \
      "fldt %[b]\n\t"            \
      "fldt %[a]\n\t" op         \
      "\n\t"                     \
      "fstpt %[r]\n\t"           \
      "fstp %%st(0)"             \
      : [r] "=m"(r)              \
      : [a] "m"(a), [b] "m"(b)   \
      : "st", "st(1)");          \
  return r

#define LDFO_X87_FAST_UNARY(op)   \
  Extended r;                     \
  asm volatile("fldt %[a]\n\t" op \
               "\n\t"             \
               "fstpt %[r]"       \
               : [r] "=m"(r)      \
               : [a] "m"(a)       \
               : "st");           \
  return r

inline Extended Add(Extended a, Extended b, unsigned&) {
  LDFO_X87_FAST_BINARY("fadd %%st(1), %%st");
}
inline Extended Subtract(Extended a, Extended b, unsigned&) {
  LDFO_X87_FAST_BINARY("fsub %%st(1), %%st");
}
inline Extended Multiply(Extended a, Extended b, unsigned&) {
  LDFO_X87_FAST_BINARY("fmul %%st(1), %%st");
}
inline Extended Divide(Extended a, Extended b, unsigned&) {
  LDFO_X87_FAST_BINARY("fdiv %%st(1), %%st");
}
inline Extended SquareRoot(Extended a, unsigned&) { LDFO_X87_FAST_UNARY("fsqrt"); }
inline Extended RoundToInteger(Extended a, unsigned&) { LDFO_X87_FAST_UNARY("frndint"); }

#undef LDFO_X87_FAST_BINARY
#undef LDFO_X87_FAST_UNARY

inline Extended FromDouble(double d, unsigned&) {
  Extended r;
  asm volatile("fldl %[d]\n\tfstpt %[r]" : [r] "=m"(r) : [d] "m"(d) : "st");
  return r;
}
inline double ToDouble(Extended a, unsigned&) {
  double r;
  asm volatile("fldt %[a]\n\tfstpl %[r]" : [r] "=m"(r) : [a] "m"(a) : "st");
  return r;
}
inline raw::Ordering Compare(Extended a, Extended b, unsigned&) {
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
  if (unordered) return raw::Ordering::Unordered;
  if (equal) return raw::Ordering::Equal;
  return below ? raw::Ordering::Less : raw::Ordering::Greater;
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

#else  // the portable arithmetic reports every operation's conditions; they are collected

// One raw operation, its conditions added to those collected so far.
template <auto Operation, typename... Operands>
inline auto Collected(unsigned& acc, Operands... operands) {
  unsigned f = 0;
  const auto r = Operation(operands..., f);
  acc |= f;
  return r;
}

inline Extended Add(Extended a, Extended b, unsigned& acc) {
  return Collected<raw::Add>(acc, a, b);
}
inline Extended Subtract(Extended a, Extended b, unsigned& acc) {
  return Collected<raw::Subtract>(acc, a, b);
}
inline Extended Multiply(Extended a, Extended b, unsigned& acc) {
  return Collected<raw::Multiply>(acc, a, b);
}
inline Extended Divide(Extended a, Extended b, unsigned& acc) {
  return Collected<raw::Divide>(acc, a, b);
}
inline Extended SquareRoot(Extended a, unsigned& acc) { return Collected<raw::SquareRoot>(acc, a); }
inline Extended RoundToInteger(Extended a, unsigned& acc) {
  return Collected<raw::RoundToInteger>(acc, a);
}
inline Extended FromDouble(double d, unsigned& acc) { return Collected<raw::FromDouble>(acc, d); }
inline double ToDouble(Extended a, unsigned& acc) { return Collected<raw::ToDouble>(acc, a); }
inline raw::Ordering Compare(Extended a, Extended b, unsigned& acc) {
  return Collected<raw::Compare>(acc, a, b);
}

template <typename T>
inline unsigned Conditions(const T&, unsigned acc) {
  return acc;
}

inline void ClearConditions() {}

#endif

}  // namespace ldfo::fast
