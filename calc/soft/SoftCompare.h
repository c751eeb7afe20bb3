#pragma once
// Quiet comparison (FUCOMI): a NaN makes the operands unordered without an invalid operation
// unless it is signalling; -0 equals +0; a pseudo-denormal equals the normal number of the same
// value.

#include "calc/float/ExtendedOperations.h"
#include "calc/float/FloatFlags.h"
#include "calc/soft/SoftOperand.h"

namespace ldfo::soft {

// The magnitude as one ordered key: exponent field above significand. A pseudo-denormal has the
// value of exponent field 1; a true denormal stays below every number with exponent field 1.
constexpr bool MagnitudeBelow(Extended a, Extended b) {
  const auto field = [](Extended x) {
    const int e = BiasedExponent(x);
    return e == 0 && (x.significand & kIntegerBit) != 0 ? 1 : e;
  };
  const int ea = field(a), eb = field(b);
  return ea < eb || (ea == eb && a.significand < b.significand);
}

namespace fast {

[[gnu::always_inline]] inline Ordering Compare(Extended a, Extended b, unsigned& flags) {
  const Kind ka = KindOf(a), kb = KindOf(b);
  if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
    flags |= kInvalidFlag;
    return Ordering::Unordered;
  }
  if (IsNaNKind(ka) || IsNaNKind(kb)) {
    if (ka == Kind::SignallingNaN || kb == Kind::SignallingNaN) flags |= kInvalidFlag;
    return Ordering::Unordered;
  }
  if (ka == Kind::Denormal || kb == Kind::Denormal) flags |= kDenormalFlag;
  if (ka == Kind::Zero && kb == Kind::Zero) return Ordering::Equal;
  const bool na = IsNegative(a), nb = IsNegative(b);
  if (na != nb) return na ? Ordering::Less : Ordering::Greater;
  if (MagnitudeBelow(a, b)) return na ? Ordering::Greater : Ordering::Less;
  if (MagnitudeBelow(b, a)) return na ? Ordering::Less : Ordering::Greater;
  return Ordering::Equal;
}

}  // namespace fast

}  // namespace ldfo::soft
