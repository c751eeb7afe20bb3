// The raw x87 operations: the status cleared (FNCLEX, so that the conditions reported are exactly
// this operation's), the operation's fast form, the status read back. All three are volatile asm
// statements, which GCC keeps in program order, so the status read sees this operation and no
// other. Stack registers used inside are declared clobbered; the stack is empty afterwards.

#include "calc/x87/Operations.h"

#include <cstdint>

namespace ldfo::x87 {

#define LDFO_X87_RAW_OPERATION(Result, Name, CheckedName, Parameters, Arguments) \
  Result Name LDFO_WITH_FLAGS_PARAMETER Parameters {                             \
    fast::ClearConditions();                                                     \
    const Result r = fast::Name LDFO_WITH_FLAGS_ARGUMENT Arguments;              \
    flags = fast::Conditions(r, 0u);                                             \
    return r;                                                                    \
  }
LDFO_EXTENDED_OPERATIONS(LDFO_X87_RAW_OPERATION)
#undef LDFO_X87_RAW_OPERATION

Extended FromInt32(std::int32_t i) {
  Extended r;
  asm("fildl %[i]\n\t"
      "fstpt %[r]"
      : [r] "=m"(r)
      : [i] "m"(i)
      : "st");
  return r;
}

}  // namespace ldfo::x87
