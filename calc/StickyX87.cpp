// The float unit's operations on the x87 (StickyArithmetic.h): the status word is cleared before
// an operation only when it holds a condition outside `keep`, so that in the usual run of
// inexact results no FNCLEX is executed at all.

#include "StickyArithmetic.h"
#include "FloatFlags.h"
#include "X87Asm.h"

namespace ldfo::sticky {

namespace {
// Stack fault (bit 6) is never kept: it always comes with invalid operation.
constexpr unsigned short ClearMask(KeepMask keep) {
  return static_cast<unsigned short>(0x7F & ~(keep & (kDenormalFlag | kUnderflowFlag | kPrecisionFlag)));
}
}  // namespace

#define LDFO_X87_CLEAR        \
  "fnstsw %%ax\n\t"           \
  "testw %[clear], %%ax\n\t"  \
  "jz 1f\n\t"                 \
  "fnclex\n"                  \
  "1:\n\t"
#define LDFO_CLEAR_INPUT , [clear] "r"(clear)

Extended Add(Extended a, Extended b, KeepMask keep, unsigned& flags) {
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_BINARY("fadd %%st(1), %%st", LDFO_CLEAR_INPUT);
}
Extended Subtract(Extended a, Extended b, KeepMask keep, unsigned& flags) {
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_BINARY("fsub %%st(1), %%st", LDFO_CLEAR_INPUT);
}
Extended Multiply(Extended a, Extended b, KeepMask keep, unsigned& flags) {
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_BINARY("fmul %%st(1), %%st", LDFO_CLEAR_INPUT);
}
Extended Divide(Extended a, Extended b, KeepMask keep, unsigned& flags) {
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_BINARY("fdiv %%st(1), %%st", LDFO_CLEAR_INPUT);
}
Extended SquareRoot(Extended a, KeepMask keep, unsigned& flags) {
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_UNARY("fsqrt", LDFO_CLEAR_INPUT);
}
Extended RoundToInteger(Extended a, KeepMask keep, unsigned& flags) {
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_UNARY("frndint", LDFO_CLEAR_INPUT);
}
Extended FromDouble(double d, KeepMask keep, unsigned& flags) {
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_FROM_DOUBLE(LDFO_CLEAR_INPUT);
}
double ToDouble(Extended a, KeepMask keep, unsigned& flags) {
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_TO_DOUBLE(LDFO_CLEAR_INPUT);
}
raw::Ordering Compare(Extended a, Extended b, KeepMask keep, unsigned& flags) {
  using raw::Ordering;
  const unsigned short clear = ClearMask(keep);
  LDFO_X87_COMPARE(LDFO_CLEAR_INPUT);
}

#undef LDFO_X87_CLEAR
#undef LDFO_CLEAR_INPUT

void ClearConditions() {
  asm volatile(
      "fnstsw %%ax\n\t"
      "testb $0x7F, %%al\n\t"
      "jz 1f\n\t"
      "fnclex\n"
      "1:"
      ::: "ax", "cc");
}

}  // namespace ldfo::sticky
