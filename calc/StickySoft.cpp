// Without a processor status the operations report exactly their own conditions, which the
// sticky contract allows.

#include "StickyArithmetic.h"

namespace ldfo::sticky {

// The mask goes unused: flags hold this addition's conditions alone, so no earlier one needs
// clearing first.
Extended Add(Extended a, Extended b, KeepMask, unsigned& flags) { return raw::Add(a, b, flags); }
Extended Subtract(Extended a, Extended b, KeepMask, unsigned& flags) { return raw::Subtract(a, b, flags); }
Extended Multiply(Extended a, Extended b, KeepMask, unsigned& flags) { return raw::Multiply(a, b, flags); }
Extended Divide(Extended a, Extended b, KeepMask, unsigned& flags) { return raw::Divide(a, b, flags); }
// A negative operand gives NaN and the invalid condition; throwing is left to the caller.
Extended SquareRoot(Extended a, KeepMask, unsigned& flags) { return raw::SquareRoot(a, flags); }
Extended RoundToInteger(Extended a, KeepMask, unsigned& flags) { return raw::RoundToInteger(a, flags); }
Extended FromDouble(double d, KeepMask, unsigned& flags) { return raw::FromDouble(d, flags); }
// Unlike FromDouble this can round or overflow: 2^2000 fits extended but not double.
double ToDouble(Extended a, KeepMask, unsigned& flags) { return raw::ToDouble(a, flags); }
raw::Ordering Compare(Extended a, Extended b, KeepMask, unsigned& flags) { return raw::Compare(a, b, flags); }
// Empty because conditions leave only through `flags`, so none are kept between calls.
void ClearConditions() {}

}  // namespace ldfo::sticky
