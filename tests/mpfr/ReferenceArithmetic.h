#pragma once
// What each extended operation must give, worked out with MPFR from the exact result: rounded to
// nearest with ties to even into the destination format (64-bit significand and 15-bit exponent,
// or a double), subnormal results and overflow to infinity included, and the conditions met, as
// the x87 reports them with every exception masked:
//   invalid     a NaN result from non-NaN operands, or a signalling NaN operand
//   denormal    a subnormal operand of an arithmetic operation without a NaN operand, unless
//               the operation is invalid or divides by zero (the x87 ranks those higher)
//   zero divide a finite non-zero number divided by zero
//   overflow    the result rounded with unbounded exponent lies beyond the largest finite value
//   underflow   the result rounded with unbounded exponent is below the smallest normal value
//               (tininess after rounding) and the delivered result is inexact
//   precision   the delivered result differs from the exact one (always with overflow)
// A NaN operand gives a quiet NaN; which one the x87 picks is not arithmetic and not checked.

#include <cstdint>

#include "calc/float/Extended.h"

namespace ldfo::reference {

struct Outcome {
  Extended value;
  unsigned flags = 0;
};

struct DoubleOutcome {
  std::uint64_t bits = 0;
  unsigned flags = 0;
};

Outcome Add(Extended a, Extended b);
Outcome Subtract(Extended a, Extended b);
Outcome Multiply(Extended a, Extended b);
Outcome Divide(Extended a, Extended b);
Outcome SquareRoot(Extended a);
Outcome RoundToInteger(Extended a);  // ties to even
Outcome FromDouble(std::uint64_t doubleBits);
DoubleOutcome ToDouble(Extended a);
Outcome FromInt32(std::int32_t i);

enum class Order { Less, Equal, Greater, Unordered };
struct CompareOutcome {
  Order order = Order::Unordered;
  unsigned flags = 0;
};
// Quiet comparison: -0 equals +0, a NaN is unordered, only a signalling NaN is invalid.
CompareOutcome Compare(Extended a, Extended b);

// Classes of canonical encodings, for the operand generators and the NaN rules.
bool IsSubnormal(Extended x);
bool IsSignallingNaN(Extended x);
bool IsQuietNaN(Extended x);
bool IsDoubleSubnormal(std::uint64_t bits);
bool IsDoubleNaN(std::uint64_t bits);
bool IsDoubleSignallingNaN(std::uint64_t bits);

}  // namespace ldfo::reference
