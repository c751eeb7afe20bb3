#pragma once
// The extended operations, listed once. Each backend (calc/x87, calc/soft) declares them from this
// list and defines them; the float unit's checked operations (FloatUnit.h) and the two sets a step
// runs with (StepEvaluation.h) are made from the same list, so an operation is added or renamed
// here and nowhere else.
//
// The raw form of an operation rounds to nearest with ties to even on a 64-bit significand,
// returns its result and reports in `flags` exactly the conditions that this one operation met
// (FloatFlags.h), as the x87 sets them with every exception masked: a result is always delivered
// (infinity, NaN, subnormal) and nothing is thrown. Deciding which condition is an error is the
// float unit's business. Both backends give identical bits and identical flags for every operand.

#include <cstdint>

#include "calc/float/Extended.h"

namespace ldfo {

enum class Ordering { Less, Equal, Greater, Unordered };
// a >= b: equal or greater, never for an unordered pair.
constexpr bool AtLeast(Ordering o) { return o == Ordering::Greater || o == Ordering::Equal; }

}  // namespace ldfo

// X(Result, Name, CheckedName, (parameters), (arguments)) for every operation that reports
// conditions; CheckedName is its name in the float unit and in a step.
//   Add, Subtract (a - b), Multiply, Divide (a / b), SquareRoot;
//   RoundToInteger: to the nearest integer, ties to even (FRNDINT under round-to-nearest);
//   FromDouble: exact; a subnormal double reports kDenormalFlag, a signalling NaN kInvalidFlag
//     (FLD m64);
//   ToDouble: rounded to double, with double subnormals; beyond the double range it overflows
//     (FSTP m64);
//   Compare: quiet (FUCOMI): -0 equals +0, a NaN is unordered; a signalling NaN reports
//     kInvalidFlag.
#define LDFO_EXTENDED_OPERATIONS(X)                                 \
  X(Extended, Add, Add, (Extended a, Extended b), (a, b))           \
  X(Extended, Subtract, Subtract, (Extended a, Extended b), (a, b)) \
  X(Extended, Multiply, Multiply, (Extended a, Extended b), (a, b)) \
  X(Extended, Divide, Divide, (Extended a, Extended b), (a, b))     \
  X(Extended, SquareRoot, SquareRoot, (Extended a), (a))            \
  X(Extended, RoundToInteger, RoundToInteger, (Extended a), (a))    \
  X(Extended, FromDouble, Widen, (double d), (d))                   \
  X(double, ToDouble, Narrow, (Extended a), (a))                    \
  X(::ldfo::Ordering, Compare, Compare, (Extended a, Extended b), (a, b))

// A parameter list or an argument list of the list above with the conditions appended.
#define LDFO_WITH_FLAGS_PARAMETER(...) (__VA_ARGS__, unsigned& flags)
#define LDFO_WITH_FLAGS_ARGUMENT(...) (__VA_ARGS__, flags)

#define LDFO_DECLARE_RAW_OPERATION(Result, Name, CheckedName, Parameters, Arguments) \
  Result Name LDFO_WITH_FLAGS_PARAMETER Parameters;

// The raw operations in the namespace where it stands, with FromInt32, which is exact and meets
// no condition (FILD m32).
#define LDFO_DECLARE_RAW_OPERATIONS()                  \
  using ::ldfo::AtLeast;                               \
  using ::ldfo::Ordering;                              \
  LDFO_EXTENDED_OPERATIONS(LDFO_DECLARE_RAW_OPERATION) \
  Extended FromInt32(std::int32_t i);
