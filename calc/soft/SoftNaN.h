#pragma once
// Which result an operation delivers when an operand is not a number or not a supported
// encoding, as the x87 chooses it. These cases are decided before anything else of an operation:
// no denormal-operand or division-by-zero condition is reported beside them.
//   - an unsupported encoding (SoftOperand.h) in either place: invalid, the default NaN;
//   - one NaN: that NaN, made quiet; a signalling one reports an invalid operation;
//   - two NaNs of which one is quiet: the quiet one, unchanged (invalid for the signalling one);
//   - two quiet or two signalling NaNs: the one with the larger significand, made quiet; with
//     equal significands the positive one, so the sign is negative only if both are.
// Neither operand order nor the operation matters: a subtraction passes its subtrahend NaN on with
// the sign it has, not negated.

#include "calc/float/FloatFlags.h"
#include "calc/soft/SoftOperand.h"

namespace ldfo::soft {

constexpr Extended Quieted(Extended nan) {
  nan.significand |= kQuietBit;
  return nan;
}

// For two operands of which at least one is a NaN and neither is unsupported.
constexpr Extended PropagateNaN(Extended a, Kind ka, Extended b, Kind kb, unsigned& flags) {
  if (ka == Kind::SignallingNaN || kb == Kind::SignallingNaN) flags |= kInvalidFlag;
  if (!IsNaNKind(kb)) return Quieted(a);
  if (!IsNaNKind(ka)) return Quieted(b);
  if (ka != kb) return ka == Kind::QuietNaN ? a : b;
  if (a.significand > b.significand) return Quieted(a);
  if (b.significand > a.significand) return Quieted(b);
  Extended r = Quieted(a);
  r.signExponent = a.signExponent & b.signExponent;
  return r;
}

// The result of a two-operand operation when it is decided by an unsupported or NaN operand;
// false otherwise, with nothing reported.
[[gnu::always_inline]] constexpr bool DecidedBySpecialOperand(Extended a, Kind ka, Extended b,
                                                              Kind kb, Extended& result,
                                                              unsigned& flags) {
  if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
    flags |= kInvalidFlag;
    result = kIndefinite;
    return true;
  }
  if (IsNaNKind(ka) || IsNaNKind(kb)) {
    result = PropagateNaN(a, ka, b, kb, flags);
    return true;
  }
  return false;
}

// The same for a one-operand operation.
[[gnu::always_inline]] constexpr bool DecidedBySpecialOperand(Extended a, Kind ka, Extended& result,
                                                              unsigned& flags) {
  if (ka == Kind::Unsupported) {
    flags |= kInvalidFlag;
    result = kIndefinite;
    return true;
  }
  if (IsNaNKind(ka)) {
    if (ka == Kind::SignallingNaN) flags |= kInvalidFlag;
    result = Quieted(a);
    return true;
  }
  return false;
}

}  // namespace ldfo::soft
