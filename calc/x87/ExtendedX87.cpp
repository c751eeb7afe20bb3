// The raw extended operations on the x87 itself. The processor's control word is all-masked
// with a 64-bit significand and round-to-nearest (the Linux default, and what ResetFloatUnit
// loads), so every instruction delivers its masked result and only sets status bits.
//
// Each operation is one asm statement that clears the status (FNCLEX, so that the conditions
// reported are exactly this operation's), loads its operands from memory, operates, stores the
// result and reads the status word back as an output. It has no side effects beyond its outputs,
// which is exactly what an operation is: the compiler may merge two identical ones or schedule
// one early, but the flags always come out of the same statement as the result, so no
// optimisation can separate an operation from the conditions it raised. Stack registers used
// inside are declared clobbered; the stack is empty afterwards.
//
// AT&T operand order: "fsub %st(1), %st" is st(0) := st(0) - st(1); only these non-popping forms
// with st(0) as destination are used, so the assembler's reversed fsubr/fdivr mnemonics of the
// popping forms never come into play.

#include <limits>

#include "calc/float/ExtendedArithmetic.h"
#include "calc/float/FloatFlags.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the native extended arithmetic needs the x87 80-bit long double");

namespace ldfo::raw {

// st(0) = a, st(1) = b, then `op`; result popped into r, b popped.
#define LDFO_X87_BINARY(op)         \
  Extended r;                       \
  unsigned short sw;                \
  asm("fnclex\n\t"                  \
      "fldt %[b]\n\t"               \
      "fldt %[a]\n\t" op            \
      "\n\t"                        \
      "fstpt %[r]\n\t"              \
      "fstp %%st(0)\n\t"            \
      "fnstsw %[sw]"                \
      : [r] "=m"(r), [sw] "=&a"(sw) \
      : [a] "m"(a), [b] "m"(b)      \
      : "st", "st(1)", "cc");       \
  flags = sw & kAllFloatFlags;      \
  return r

// Load one operand (an extended or a double), apply `op` (possibly nothing), store the result
// as `Result`: FSQRT and FRNDINT, FLD m64 of a double, and FSTP m64, the store that rounds to
// double and can overflow.
#define LDFO_X87_LOAD_STORE(Result, load, op, store, operand) \
  Result r;                                                   \
  unsigned short sw;                                          \
  asm("fnclex\n\t" load " %[x]\n\t" op "\n\t" store           \
      " %[r]\n\t"                                             \
      "fnstsw %[sw]"                                          \
      : [r] "=m"(r), [sw] "=&a"(sw)                           \
      : [x] "m"(operand)                                      \
      : "st", "cc");                                          \
  flags = sw & kAllFloatFlags;                                \
  return r

// FUCOMIP: quiet comparison into the integer flags.
#define LDFO_X87_COMPARE()                                                                       \
  unsigned short sw;                                                                             \
  unsigned char below, equal, unordered;                                                         \
  asm("fnclex\n\t"                                                                               \
      "fldt %[b]\n\t"                                                                            \
      "fldt %[a]\n\t"                                                                            \
      "fucomip %%st(1), %%st\n\t"                                                                \
      "fstp %%st(0)\n\t"                                                                         \
      "setb %[below]\n\t"                                                                        \
      "sete %[equal]\n\t"                                                                        \
      "setp %[unordered]\n\t"                                                                    \
      "fnstsw %[sw]"                                                                             \
      : [sw] "=&a"(sw), [below] "=&q"(below), [equal] "=&q"(equal), [unordered] "=&q"(unordered) \
      : [a] "m"(a), [b] "m"(b)                                                                   \
      : "st", "st(1)", "cc");                                                                    \
  flags = sw & kAllFloatFlags;                                                                   \
  if (unordered) return Ordering::Unordered;                                                     \
  if (equal) return Ordering::Equal;                                                             \
  return below ? Ordering::Less : Ordering::Greater

Extended Add(Extended a, Extended b, unsigned& flags) { LDFO_X87_BINARY("fadd %%st(1), %%st"); }
Extended Subtract(Extended a, Extended b, unsigned& flags) {
  LDFO_X87_BINARY("fsub %%st(1), %%st");
}
Extended Multiply(Extended a, Extended b, unsigned& flags) {
  LDFO_X87_BINARY("fmul %%st(1), %%st");
}
Extended Divide(Extended a, Extended b, unsigned& flags) { LDFO_X87_BINARY("fdiv %%st(1), %%st"); }
Extended SquareRoot(Extended a, unsigned& flags) {
  LDFO_X87_LOAD_STORE(Extended, "fldt", "fsqrt", "fstpt", a);
}
Extended RoundToInteger(Extended a, unsigned& flags) {
  LDFO_X87_LOAD_STORE(Extended, "fldt", "frndint", "fstpt", a);
}
Extended FromDouble(double d, unsigned& flags) {
  LDFO_X87_LOAD_STORE(Extended, "fldl", "", "fstpt", d);
}
double ToDouble(Extended a, unsigned& flags) {
  LDFO_X87_LOAD_STORE(double, "fldt", "", "fstpl", a);
}
Ordering Compare(Extended a, Extended b, unsigned& flags) { LDFO_X87_COMPARE(); }

#undef LDFO_X87_BINARY
#undef LDFO_X87_LOAD_STORE
#undef LDFO_X87_COMPARE

Extended FromInt32(std::int32_t i) {
  Extended r;
  asm("fildl %[i]\n\t"
      "fstpt %[r]"
      : [r] "=m"(r)
      : [i] "m"(i)
      : "st");
  return r;
}

}  // namespace ldfo::raw
