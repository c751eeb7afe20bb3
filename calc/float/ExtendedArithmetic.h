#pragma once
// The raw operations of the extended format, rounding to nearest with ties to even on a 64-bit
// significand. Each returns its result and reports in `flags` exactly the conditions that this one
// operation met (FloatFlags.h), as the x87 would set them with every exception masked: a result is
// always delivered (infinity, NaN, subnormal) and nothing is thrown. Deciding which condition is
// an error is the float unit's business (FloatUnit.h), not this layer's.
//
// Two implementations exist, chosen at build time: the x87 instructions themselves
// (ExtendedX87.cpp) and a processor-independent integer implementation (ExtendedSoft.cpp). They
// give identical bits and identical flags for every operand.

#include <cstdint>

#include "calc/float/Extended.h"

namespace ldfo::raw {

Extended Add(Extended a, Extended b, unsigned& flags);
Extended Subtract(Extended a, Extended b, unsigned& flags);  // a - b
Extended Multiply(Extended a, Extended b, unsigned& flags);
Extended Divide(Extended a, Extended b, unsigned& flags);  // a / b
Extended SquareRoot(Extended a, unsigned& flags);
// To the nearest integer, ties to even (FRNDINT under round-to-nearest).
Extended RoundToInteger(Extended a, unsigned& flags);
// Exact; a subnormal double reports kDenormalFlag, a signalling NaN kInvalidFlag (FLD m64).
Extended FromDouble(double d, unsigned& flags);
// Rounded to double, with double subnormals; beyond the double range it overflows (FSTP m64).
double ToDouble(Extended a, unsigned& flags);
// Exact (FILD m32).
Extended FromInt32(std::int32_t i);

enum class Ordering { Less, Equal, Greater, Unordered };
// a >= b: equal or greater, never for an unordered pair.
constexpr bool AtLeast(Ordering o) { return o == Ordering::Greater || o == Ordering::Equal; }
// Quiet comparison (FUCOMI): -0 equals +0, a NaN is unordered; a signalling NaN reports
// kInvalidFlag.
Ordering Compare(Extended a, Extended b, unsigned& flags);

}  // namespace ldfo::raw
