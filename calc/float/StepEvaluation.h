#pragma once
// How a step of the calculation runs: fast, with its conditions looked at once, and again with
// every operation checked only when that look finds a fault.
//
// A step is written once, as a function template over its operations (`ops.Divide(a, b)` ...),
// and run with one of two sets:
//   FastOps     the operations of FastArithmetic.h; the conditions accumulate unseen;
//   CheckedOps  the float unit's checked operations (FloatUnit.h): each one notes its conditions
//               and throws at once for a fault.
// EvaluateStep runs the step with FastOps and looks at what accumulated. If no condition is a
// fault under the current control word, the result stands. Otherwise the step runs again with
// CheckedOps: the operations are pure functions of their operands, so the replay meets the same
// conditions in the same order and throws at the first faulting operation, exactly what checking
// every operation from the start would have done. Nothing the fast run computed is kept.
//
// Between steps the processor status holds at most masked denormal, underflow and precision
// conditions. A condition left there by anything else only sends the next step to the replay,
// which clears the status before each operation: it can cost time, never a wrong answer. (A
// stale invalid, division by zero or overflow therefore always means a replay, also under a
// control word that masks them.)

#include <utility>

#include "calc/float/FastArithmetic.h"
#include "calc/float/FloatUnit.h"

namespace ldfo {

class CheckedOps {
 public:
  Extended Add(Extended a, Extended b) { return fp::Add(a, b); }
  Extended Subtract(Extended a, Extended b) { return fp::Subtract(a, b); }
  Extended Multiply(Extended a, Extended b) { return fp::Multiply(a, b); }
  Extended Divide(Extended a, Extended b) { return fp::Divide(a, b); }
  Extended SquareRoot(Extended a) { return fp::SquareRoot(a); }
  Extended RoundToInteger(Extended a) { return fp::RoundToInteger(a); }
  Extended Widen(double d) { return fp::Widen(d); }
  double Narrow(Extended a) { return fp::Narrow(a); }
  bool GreaterOrEqual(Extended a, Extended b) { return fp::GreaterOrEqual(a, b); }
};

class FastOps {
 public:
  Extended Add(Extended a, Extended b) { return fast::Add(a, b, acc_); }
  Extended Subtract(Extended a, Extended b) { return fast::Subtract(a, b, acc_); }
  Extended Multiply(Extended a, Extended b) { return fast::Multiply(a, b, acc_); }
  Extended Divide(Extended a, Extended b) { return fast::Divide(a, b, acc_); }
  Extended SquareRoot(Extended a) { return fast::SquareRoot(a, acc_); }
  Extended RoundToInteger(Extended a) { return fast::RoundToInteger(a, acc_); }
  Extended Widen(double d) { return fast::FromDouble(d, acc_); }
  double Narrow(Extended a) { return fast::ToDouble(a, acc_); }
  bool GreaterOrEqual(Extended a, Extended b) { return raw::AtLeast(fast::Compare(a, b, acc_)); }
  template <typename T>
  unsigned Conditions(const T& result) const {
    return fast::Conditions(result, acc_);
  }

 private:
  unsigned acc_ = 0;
};

// The conditions that may stay in the processor status between steps.
inline constexpr unsigned kKeptConditions = kDenormalFlag | kUnderflowFlag | kPrecisionFlag;

// step(ops) -> result, for ops of either kind.
template <typename Step>
auto EvaluateStep(Step&& step) {
  FastOps fast;
  auto result = step(fast);
  const unsigned conditions = fast.Conditions(result);
  const unsigned control = FloatControlWord();
  if ((conditions & ~(control & kKeptConditions)) == 0) [[likely]] {
    if (conditions != 0) NoteFloatConditions(conditions);
    return result;
  }
  // An invalid operation, a division by zero or an overflow is in the processor status: this
  // step's, or one that code outside the calculation left there (the processor runs all-masked,
  // so any library's long double arithmetic can leave one). Only the replay, which clears the
  // status before each operation, tells them apart: it notes exactly this step's conditions
  // where they are masked (number text conversion) and raises the first fault where not.
  fast::ClearConditions();
  CheckedOps checked;
  return step(checked);
}

}  // namespace ldfo
