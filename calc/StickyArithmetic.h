#pragma once
// The extended operations as the float unit uses them: the results of ExtendedArithmetic.h, but
// with the conditions reported the way the unit keeps them, sticky. Invalid operation, division
// by zero and overflow are reported exactly for this operation, and so is any condition unmasked
// in `keepMask`'s complement; conditions in `keepMask` may also include those of earlier
// operations since the last ClearConditions(), which the unit's sticky status holds anyway.
//
// Why: on the x87, clearing the status before every operation (FNCLEX) costs more than the
// operation itself. Here it is cleared only when an earlier condition could be mistaken for a
// new fault. The portable arithmetic has no processor status and reports exactly.

#include <cstdint>

#include "ExtendedArithmetic.h"

namespace ldfo::sticky {

// The conditions that may stay from earlier operations: at most denormal, underflow and
// precision, and only those the float unit masks.
using KeepMask = unsigned;

Extended Add(Extended a, Extended b, KeepMask keep, unsigned& flags);
Extended Subtract(Extended a, Extended b, KeepMask keep, unsigned& flags);
Extended Multiply(Extended a, Extended b, KeepMask keep, unsigned& flags);
Extended Divide(Extended a, Extended b, KeepMask keep, unsigned& flags);
Extended SquareRoot(Extended a, KeepMask keep, unsigned& flags);
Extended RoundToInteger(Extended a, KeepMask keep, unsigned& flags);
Extended FromDouble(double d, KeepMask keep, unsigned& flags);
double ToDouble(Extended a, KeepMask keep, unsigned& flags);
raw::Ordering Compare(Extended a, Extended b, KeepMask keep, unsigned& flags);

// Forgets every condition kept so far.
void ClearConditions();

}  // namespace ldfo::sticky
