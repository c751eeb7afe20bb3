// The raw extended operations on the x87 itself (X87Asm.h). The processor's control word is
// all-masked with a 64-bit significand and round-to-nearest (the Linux default, and what
// ResetFloatUnit loads), so every instruction delivers its masked result and only sets status
// bits. FNCLEX before each operation makes the reported conditions exactly this operation's.

#include <limits>

#include "ExtendedArithmetic.h"
#include "X87Asm.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the native extended arithmetic needs the x87 80-bit long double");

namespace ldfo::raw {

#define LDFO_X87_CLEAR "fnclex\n\t"

Extended Add(Extended a, Extended b, unsigned& flags) { LDFO_X87_BINARY("fadd %%st(1), %%st"); }
Extended Subtract(Extended a, Extended b, unsigned& flags) { LDFO_X87_BINARY("fsub %%st(1), %%st"); }
Extended Multiply(Extended a, Extended b, unsigned& flags) { LDFO_X87_BINARY("fmul %%st(1), %%st"); }
Extended Divide(Extended a, Extended b, unsigned& flags) { LDFO_X87_BINARY("fdiv %%st(1), %%st"); }
Extended SquareRoot(Extended a, unsigned& flags) { LDFO_X87_UNARY("fsqrt"); }
Extended RoundToInteger(Extended a, unsigned& flags) { LDFO_X87_UNARY("frndint"); }
Extended FromDouble(double d, unsigned& flags) { LDFO_X87_FROM_DOUBLE(); }
double ToDouble(Extended a, unsigned& flags) { LDFO_X87_TO_DOUBLE(); }
Ordering Compare(Extended a, Extended b, unsigned& flags) { LDFO_X87_COMPARE(); }

#undef LDFO_X87_CLEAR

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
