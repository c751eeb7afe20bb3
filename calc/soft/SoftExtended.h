#pragma once
// The extended operations in plain integer arithmetic, bit for bit and condition for condition
// what the x87 delivers with every exception masked, round to nearest and a 64-bit significand
// (the contract of ExtendedArithmetic.h). No floating-point instruction is involved, so the
// results are the same on every processor: ARM boards, whose long double is another format, give
// the digits a PC gives.
//
// The raw operations are these wherever the processor has no x87 (ExtendedSoft.cpp); they exist
// under their own names in every build, so that the tests and the benchmarks can hold them
// against the x87 in one program.

#include <cstdint>

#include "calc/float/Extended.h"
#include "calc/float/ExtendedArithmetic.h"

namespace ldfo::soft {

using raw::Ordering;

Extended Add(Extended a, Extended b, unsigned& flags);
Extended Subtract(Extended a, Extended b, unsigned& flags);  // a - b
Extended Multiply(Extended a, Extended b, unsigned& flags);
Extended Divide(Extended a, Extended b, unsigned& flags);  // a / b
Extended SquareRoot(Extended a, unsigned& flags);
Extended RoundToInteger(Extended a, unsigned& flags);
Extended FromDouble(double d, unsigned& flags);
double ToDouble(Extended a, unsigned& flags);
Extended FromInt32(std::int32_t i);
Ordering Compare(Extended a, Extended b, unsigned& flags);

}  // namespace ldfo::soft
