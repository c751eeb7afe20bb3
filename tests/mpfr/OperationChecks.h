#pragma once
// One operand set through one operation of the extended layer, four ways, each against the exact
// reference (ReferenceArithmetic.h):
//   raw        the operation of this build (the x87's or the portable one): result bits and the
//              conditions it reports;
//   soft       the same for the processor-independent operation, which every build carries;
//   masked     the checked operation under an all-masked control word: the same bits, and the
//              conditions added to the float status;
//   start-up   the checked operation under StartupFloatControl: an invalid operation, a division
//              by zero or an overflow raises EInvalidOp, EZeroDivide or EOverflow (in that order
//              of precedence) and leaves the unit reset; anything else returns the same bits.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "ReferenceArithmetic.h"
#include "calc/float/Extended.h"

namespace ldfo::reference {

struct BinaryOperation {
  const char* name;
  Extended (*raw)(Extended, Extended, unsigned&);
  Extended (*soft)(Extended, Extended, unsigned&);
  Extended (*checked)(Extended, Extended);
  Outcome (*exact)(Extended, Extended);
};

struct UnaryOperation {
  const char* name;
  Extended (*raw)(Extended, unsigned&);
  Extended (*soft)(Extended, unsigned&);
  Extended (*checked)(Extended);
  Outcome (*exact)(Extended);
};

extern const BinaryOperation kAdd, kSubtract, kMultiply, kDivide;
extern const UnaryOperation kSquareRoot, kRoundToInteger;

// Test parameters print as their names.
inline void PrintTo(const BinaryOperation* op, std::ostream* os) { *os << op->name; }
inline void PrintTo(const UnaryOperation* op, std::ostream* os) { *os << op->name; }

::testing::AssertionResult CheckBinary(const BinaryOperation& op, Extended a, Extended b);
::testing::AssertionResult CheckUnary(const UnaryOperation& op, Extended a);
::testing::AssertionResult CheckFromDouble(std::uint64_t doubleBits);
::testing::AssertionResult CheckToDouble(Extended a);
::testing::AssertionResult CheckFromInt32(std::int32_t i);
::testing::AssertionResult CheckCompare(Extended a, Extended b);

// "invalid|precision": the names of the condition bits, for messages.
std::string FlagNames(unsigned flags);

// Runs `oneCase(index)` for index 0..count-1 and records a failure for each case that fails,
// giving up after a few so that a systematic fault does not flood the log.
template <typename OneCase>
void Sweep(std::size_t count, OneCase&& oneCase) {
  constexpr int kReportedFailures = 8;
  int failures = 0;
  for (std::size_t i = 0; i < count && failures < kReportedFailures; ++i) {
    const ::testing::AssertionResult r = oneCase(i);
    if (!r) {
      ADD_FAILURE() << "case " << i << ": " << r.message();
      ++failures;
    }
  }
}

}  // namespace ldfo::reference
