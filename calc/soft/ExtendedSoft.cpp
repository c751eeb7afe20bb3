// The raw extended operations where they must not depend on the processor: the portable
// integer implementation (SoftExtended.h) stands in for the x87 instructions.

#include "calc/float/ExtendedArithmetic.h"
#include "calc/soft/SoftExtended.h"

namespace ldfo::raw {

Extended Add(Extended a, Extended b, unsigned& flags) { return soft::Add(a, b, flags); }
Extended Subtract(Extended a, Extended b, unsigned& flags) { return soft::Subtract(a, b, flags); }
Extended Multiply(Extended a, Extended b, unsigned& flags) { return soft::Multiply(a, b, flags); }
Extended Divide(Extended a, Extended b, unsigned& flags) { return soft::Divide(a, b, flags); }
Extended SquareRoot(Extended a, unsigned& flags) { return soft::SquareRoot(a, flags); }
Extended RoundToInteger(Extended a, unsigned& flags) { return soft::RoundToInteger(a, flags); }
Extended FromDouble(double d, unsigned& flags) { return soft::FromDouble(d, flags); }
double ToDouble(Extended a, unsigned& flags) { return soft::ToDouble(a, flags); }
Extended FromInt32(std::int32_t i) { return soft::FromInt32(i); }
Ordering Compare(Extended a, Extended b, unsigned& flags) { return soft::Compare(a, b, flags); }

}  // namespace ldfo::raw
