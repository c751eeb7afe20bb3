// The raw portable operations: the fast form of each (the headers Operations.h includes), with the
// conditions cleared first, so that they are exactly this one operation's.

#include "calc/soft/Operations.h"

namespace ldfo::soft {

#define LDFO_SOFT_RAW_OPERATION(Result, Name, CheckedName, Parameters, Arguments) \
  Result Name LDFO_WITH_FLAGS_PARAMETER Parameters {                              \
    flags = 0;                                                                    \
    return fast::Name LDFO_WITH_FLAGS_ARGUMENT Arguments;                         \
  }
LDFO_EXTENDED_OPERATIONS(LDFO_SOFT_RAW_OPERATION)
#undef LDFO_SOFT_RAW_OPERATION

}  // namespace ldfo::soft
