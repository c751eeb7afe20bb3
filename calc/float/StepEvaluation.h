#pragma once
// How a step of the calculation runs: fast, with its conditions looked at once, and again with
// every operation checked only when that look finds a fault.
//
// A step is written once, as a function template over its operations (`ops.Divide(a, b)` ...),
// and run with one of two sets, both made from the list of ExtendedOperations.h:
//   FastOps     the backend's fast forms (ExtendedArithmetic.h); the conditions accumulate unseen;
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

#include <cstdint>
#include <utility>

#include "calc/float/ExtendedArithmetic.h"
#include "calc/float/ExtendedIntegers.h"
#include "calc/float/ExtendedOperations.h"
#include "calc/float/FloatUnit.h"

namespace ldfo {

class CheckedOps {
 public:
#define LDFO_CHECKED_STEP_OPERATION(Result, Name, CheckedName, Parameters, Arguments) \
  Result CheckedName Parameters { return fp::CheckedName Arguments; }
  LDFO_EXTENDED_OPERATIONS(LDFO_CHECKED_STEP_OPERATION)
#undef LDFO_CHECKED_STEP_OPERATION
  bool GreaterOrEqual(Extended a, Extended b) { return AtLeast(Compare(a, b)); }
  // An integer below 2^64 is an extended value exactly; there is nothing to check.
  Extended FromUint64(std::uint64_t v) { return ExtendedFromUint64(v); }
};

// On the backend's own values (fast::Value: a register of the x87, an Extended of the portable
// arithmetic), which convert from and to Extended: a step's values stay where the backend keeps
// them from one operation to the next.
class FastOps {
 public:
#define LDFO_FAST_STEP_OPERATION(Result, Name, CheckedName, Parameters, Arguments) \
  [[gnu::always_inline]] auto CheckedName(const auto&... operands) {               \
    return fast::Name(operands..., flags);                                         \
  }
  LDFO_EXTENDED_OPERATIONS(LDFO_FAST_STEP_OPERATION)
#undef LDFO_FAST_STEP_OPERATION
  [[gnu::always_inline]] bool GreaterOrEqual(auto a, auto b) { return AtLeast(Compare(a, b)); }
  auto FromUint64(std::uint64_t v) { return fast::FromUint64(v); }
  template <typename T>
  unsigned Conditions(const T& result) const {
    return fast::Conditions(result, flags);
  }

 private:
  unsigned flags = 0;  // what the fast forms collect where the processor does not
};

// The conditions that may stay in the processor status between steps.
inline constexpr unsigned kKeptConditions = kDenormalFlag | kUnderflowFlag | kPrecisionFlag;

// step(ops) -> result, for ops of either kind. The result has the fast run's type: a value the
// step hands back stays where the backend keeps it (a register of the x87), and a replay's
// Extended is converted to it.
template <typename Step>
auto EvaluateStep(Step&& step) {
  FastOps fast;
  auto result = step(fast);
  using Result = decltype(result);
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
  return Result(step(checked));
}

}  // namespace ldfo
