#pragma once
// Floating-point conditions, with the bit positions they have in the x87 status and control words:
// a set bit in a status means the condition occurred; a set bit in a control word masks it.

namespace ldfo {

enum FloatFlag : unsigned {
  kInvalidFlag = 0x01,     // 0/0, inf-inf, sqrt of a negative number, a signalling NaN operand
  kDenormalFlag = 0x02,    // an operand was subnormal
  kZeroDivideFlag = 0x04,  // a non-zero finite number divided by zero
  kOverflowFlag = 0x08,    // the rounded result is beyond the range of its destination format
  kUnderflowFlag = 0x10,   // the result is tiny and inexact
  kPrecisionFlag = 0x20,   // the result was rounded
};

inline constexpr unsigned kAllFloatFlags = 0x3F;

}  // namespace ldfo
