/*
 * Runs one operation through the portable implementation and packs what comes out into an Outcome,
 * whose defaulted equality then compares results bit for bit. The operation picks which operands
 * are read: a and b, a alone, doubleBits or integer. Extended results keep their significand and
 * sign-exponent word, while a double or an ordering goes into bits with signExponent left at 0.
 * NameOf supplies the operation's part of the test names.
 */
#include <bit>

#include "Outcome.h"
#include "calc/soft/Operations.h"

namespace ldfo::portable_test {

namespace {

Outcome FromExtended(Extended x, unsigned flags) { return {x.significand, x.signExponent, flags}; }

}  // namespace

std::string_view NameOf(Operation op) {
  switch (op) {
    case Operation::Add:
      return "Add";
    case Operation::Subtract:
      return "Subtract";
    case Operation::Multiply:
      return "Multiply";
    case Operation::Divide:
      return "Divide";
    case Operation::SquareRoot:
      return "SquareRoot";
    case Operation::RoundToInteger:
      return "RoundToInteger";
    case Operation::ToDouble:
      return "ToDouble";
    case Operation::FromDouble:
      return "FromDouble";
    case Operation::FromInt32:
      return "FromInt32";
    case Operation::Compare:
      return "Compare";
  }
  return "?";
}

Outcome RunPortable(Operation op, const Operands& o) {
  unsigned f = 0;
  switch (op) {
    case Operation::Add: {
      // The call gets its own statement because f is passed to FromExtended by value: with both in
      // one argument list, f could be read before the operation has set it.
      const Extended r = soft::Add(o.a, o.b, f);
      return FromExtended(r, f);
    }
    case Operation::Subtract: {
      const Extended r = soft::Subtract(o.a, o.b, f);
      return FromExtended(r, f);
    }
    case Operation::Multiply: {
      const Extended r = soft::Multiply(o.a, o.b, f);
      return FromExtended(r, f);
    }
    case Operation::Divide: {
      const Extended r = soft::Divide(o.a, o.b, f);
      return FromExtended(r, f);
    }
    case Operation::SquareRoot: {
      const Extended r = soft::SquareRoot(o.a, f);
      return FromExtended(r, f);
    }
    case Operation::RoundToInteger: {
      const Extended r = soft::RoundToInteger(o.a, f);
      return FromExtended(r, f);
    }
    case Operation::ToDouble: {
      const double d = soft::ToDouble(o.a, f);
      // Taken as bits, -0 differs from +0 and NaN payloads count, which comparing doubles would
      // lose.
      return {std::bit_cast<std::uint64_t>(d), 0, f};
    }
    case Operation::FromDouble: {
      const Extended r = soft::FromDouble(std::bit_cast<double>(o.doubleBits), f);
      return FromExtended(r, f);
    }
    case Operation::FromInt32:
      // No conditions to collect: every 32-bit integer fits the 64-bit significand exactly.
      return FromExtended(soft::FromInt32(o.integer), 0);
    case Operation::Compare: {
      const soft::Ordering r = soft::Compare(o.a, o.b, f);
      return {static_cast<std::uint64_t>(r), 0, f};
    }
  }
  return {};
}

}  // namespace ldfo::portable_test
