/*
 * Runs one operation on the x87 reference and returns its result as an Outcome. RunX87 passes the
 * operands on as plain bits, calls the x87_reference function that op selects, and packs the
 * returned bits together with the flags, which start at zero on each run.
 */
#include "Outcome.h"
#include "X87Reference.h"

namespace ldfo::portable_test {

namespace {

x87_reference::Bits ToBits(Extended x) { return {x.significand, x.signExponent}; }
Outcome FromBits(x87_reference::Bits x, unsigned flags) {
  return {x.significand, x.signExponent, flags};
}

}  // namespace

Outcome RunX87(Operation op, const Operands& o) {
  namespace x87 = x87_reference;
  unsigned f = 0;
  switch (op) {
    case Operation::Add: {
      // A statement of its own: the operation must have written f before f is copied into the
      // Outcome, and two arguments of one call have no fixed order. The cases below do the same.
      const auto r = x87::Add(ToBits(o.a), ToBits(o.b), f);
      return FromBits(r, f);
    }
    case Operation::Subtract: {
      const auto r = x87::Subtract(ToBits(o.a), ToBits(o.b), f);
      return FromBits(r, f);
    }
    case Operation::Multiply: {
      const auto r = x87::Multiply(ToBits(o.a), ToBits(o.b), f);
      return FromBits(r, f);
    }
    case Operation::Divide: {
      const auto r = x87::Divide(ToBits(o.a), ToBits(o.b), f);
      return FromBits(r, f);
    }
    case Operation::SquareRoot: {
      const auto r = x87::SquareRoot(ToBits(o.a), f);
      return FromBits(r, f);
    }
    case Operation::RoundToInteger: {
      const auto r = x87::RoundToInteger(ToBits(o.a), f);
      return FromBits(r, f);
    }
    case Operation::ToDouble: {
      // The double's 64 bits travel in the significand field, with signExponent left 0.
      const std::uint64_t r = x87::ToDouble(ToBits(o.a), f);
      return {r, 0, f};
    }
    case Operation::FromDouble: {
      const auto r = x87::FromDouble(o.doubleBits, f);
      return FromBits(r, f);
    }
    case Operation::FromInt32:
      return FromBits(x87::FromInt32(o.integer), 0);
    case Operation::Compare: {
      const x87::Order r = x87::Compare(ToBits(o.a), ToBits(o.b), f);
      // The same numbering as soft::Ordering: Less, Equal, Greater, Unordered.
      return {static_cast<std::uint64_t>(r), 0, f};
    }
  }
  return {};
}

}  // namespace ldfo::portable_test
