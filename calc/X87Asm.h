#pragma once
// The asm statements behind the native extended operations (ExtendedX87.cpp, StickyX87.cpp).
//
// Each operation is one asm statement that loads its operands from memory, operates, stores the
// result and reads the x87 status word back as an output. It has no side effects beyond its
// outputs, which is exactly what an operation is: the compiler may merge two identical ones or
// schedule one early, but the flags always come out of the same statement as the result, so no
// optimisation can separate an operation from the conditions it raised. Stack registers used
// inside are declared clobbered; the stack is empty afterwards.
//
// LDFO_X87_CLEAR is the statement's first instruction(s): how the status is cleared before the
// operation. AT&T operand order: "fsub %st(1), %st" is st(0) := st(0) - st(1); only these
// non-popping forms with st(0) as destination are used, so the assembler's reversed
// fsubr/fdivr mnemonics of the popping forms never come into play.

#include "Extended.h"

namespace ldfo::x87 {

inline constexpr unsigned kStatusConditions = 0x3F;  // IE DE ZE OE UE PE of the status word

}  // namespace ldfo::x87

// st(0) = a, st(1) = b, then `op`; result popped into r, b popped.
#define LDFO_X87_BINARY(op, ...)                                  \
  Extended r;                                                     \
  unsigned short sw;                                              \
  asm(LDFO_X87_CLEAR                                              \
      "fldt %[b]\n\t"                                             \
      "fldt %[a]\n\t" op "\n\t"                                   \
      "fstpt %[r]\n\t"                                            \
      "fstp %%st(0)\n\t"                                          \
      "fnstsw %[sw]"                                              \
      : [r] "=m"(r), [sw] "=&a"(sw)                               \
      : [a] "m"(a), [b] "m"(b) __VA_ARGS__                        \
      : "st", "st(1)", "cc");                                     \
  flags = sw & ::ldfo::x87::kStatusConditions;                    \
  return r

#define LDFO_X87_UNARY(op, ...)                                   \
  Extended r;                                                     \
  unsigned short sw;                                              \
  asm(LDFO_X87_CLEAR                                              \
      "fldt %[a]\n\t" op "\n\t"                                   \
      "fstpt %[r]\n\t"                                            \
      "fnstsw %[sw]"                                              \
      : [r] "=m"(r), [sw] "=&a"(sw)                               \
      : [a] "m"(a) __VA_ARGS__                                    \
      : "st", "cc");                                              \
  flags = sw & ::ldfo::x87::kStatusConditions;                    \
  return r

// FLD m64 of a double, stored as extended.
#define LDFO_X87_FROM_DOUBLE(...)                                 \
  Extended r;                                                     \
  unsigned short sw;                                              \
  asm(LDFO_X87_CLEAR                                              \
      "fldl %[d]\n\t"                                             \
      "fstpt %[r]\n\t"                                            \
      "fnstsw %[sw]"                                              \
      : [r] "=m"(r), [sw] "=&a"(sw)                               \
      : [d] "m"(d) __VA_ARGS__                                    \
      : "st", "cc");                                              \
  flags = sw & ::ldfo::x87::kStatusConditions;                    \
  return r

// FSTP m64: the store that rounds to double and can overflow.
#define LDFO_X87_TO_DOUBLE(...)                                   \
  double r;                                                       \
  unsigned short sw;                                              \
  asm(LDFO_X87_CLEAR                                              \
      "fldt %[a]\n\t"                                             \
      "fstpl %[r]\n\t"                                            \
      "fnstsw %[sw]"                                              \
      : [r] "=m"(r), [sw] "=&a"(sw)                               \
      : [a] "m"(a) __VA_ARGS__                                    \
      : "st", "cc");                                              \
  flags = sw & ::ldfo::x87::kStatusConditions;                    \
  return r

// FUCOMIP: quiet comparison into the integer flags.
#define LDFO_X87_COMPARE(...)                                                                 \
  unsigned short sw;                                                                          \
  unsigned char below, equal, unordered;                                                      \
  asm(LDFO_X87_CLEAR                                                                          \
      "fldt %[b]\n\t"                                                                         \
      "fldt %[a]\n\t"                                                                         \
      "fucomip %%st(1), %%st\n\t"                                                             \
      "fstp %%st(0)\n\t"                                                                      \
      "setb %[below]\n\t"                                                                     \
      "sete %[equal]\n\t"                                                                     \
      "setp %[unordered]\n\t"                                                                 \
      "fnstsw %[sw]"                                                                          \
      : [sw] "=&a"(sw), [below] "=&q"(below), [equal] "=&q"(equal), [unordered] "=&q"(unordered) \
      : [a] "m"(a), [b] "m"(b) __VA_ARGS__                                                    \
      : "st", "st(1)", "cc");                                                                 \
  flags = sw & ::ldfo::x87::kStatusConditions;                                                \
  if (unordered) return Ordering::Unordered;                                                  \
  if (equal) return Ordering::Equal;                                                          \
  return below ? Ordering::Less : Ordering::Greater
