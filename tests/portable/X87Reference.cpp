// Compiled together with calc/x87/Operations.cpp under a renamed namespace (see CMakeLists.txt):
// here the names of Extended.h and calc/x87/Operations.h are that copy's.

#include "X87Reference.h"

#include <bit>

#include "calc/x87/Operations.h"

namespace x87_reference {

namespace {

namespace native = ::ldfo::x87;
using NativeValue = ::ldfo::Extended;

// MakeExtended takes the sign and exponent first, while Bits holds the significand first, so the
// order is swapped here.
NativeValue In(Bits b) { return ::ldfo::MakeExtended(b.signExponent, b.significand); }
Bits Out(NativeValue x) { return {x.significand, x.signExponent}; }

}  // namespace

Bits Add(Bits a, Bits b, unsigned& flags) { return Out(native::Add(In(a), In(b), flags)); }
Bits Subtract(Bits a, Bits b, unsigned& flags) {
  return Out(native::Subtract(In(a), In(b), flags));
}
Bits Multiply(Bits a, Bits b, unsigned& flags) {
  return Out(native::Multiply(In(a), In(b), flags));
}
Bits Divide(Bits a, Bits b, unsigned& flags) { return Out(native::Divide(In(a), In(b), flags)); }
Bits SquareRoot(Bits a, unsigned& flags) { return Out(native::SquareRoot(In(a), flags)); }
Bits RoundToInteger(Bits a, unsigned& flags) { return Out(native::RoundToInteger(In(a), flags)); }
Bits FromDouble(std::uint64_t doubleBits, unsigned& flags) {
  // The bits are reinterpreted, not converted: 0x3FF0000000000000 arrives as 1.0, where a numeric
  // conversion would give about 4.6e18. NaN payloads and signed zeros can be passed this way too.
  return Out(native::FromDouble(std::bit_cast<double>(doubleBits), flags));
}
std::uint64_t ToDouble(Bits a, unsigned& flags) {
  return std::bit_cast<std::uint64_t>(native::ToDouble(In(a), flags));
}
Bits FromInt32(std::int32_t i) { return Out(native::FromInt32(i)); }

Order Compare(Bits a, Bits b, unsigned& flags) {
  // Translated name by name, so the numbering of Order does not depend on that of the native enum;
  // RunX87 casts Order to an integer and relies on its numbering.
  switch (native::Compare(In(a), In(b), flags)) {
    case native::Ordering::Less:
      return Order::Less;
    case native::Ordering::Equal:
      return Order::Equal;
    case native::Ordering::Greater:
      return Order::Greater;
    case native::Ordering::Unordered:
      // Leaves the switch for the final return, so every path gives a value.
      break;
  }
  return Order::Unordered;
}

}  // namespace x87_reference
