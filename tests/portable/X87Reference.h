#pragma once
// The native backend's operations (calc/x87/Operations.cpp) as the reference the portable ones are
// held against. That file is compiled a second time for the tests with its namespace renamed, so
// that its x87 operations exist beside the library's own raw operations whichever backend the
// library was built with. This header is the bridge between the two copies: it names neither, and
// passes values as plain bits.

#include <cstdint>

namespace x87_reference {

struct Bits {
  std::uint64_t significand;
  std::uint16_t signExponent;
};

enum class Order { Less, Equal, Greater, Unordered };

Bits Add(Bits a, Bits b, unsigned& flags);
Bits Subtract(Bits a, Bits b, unsigned& flags);
Bits Multiply(Bits a, Bits b, unsigned& flags);
Bits Divide(Bits a, Bits b, unsigned& flags);
Bits SquareRoot(Bits a, unsigned& flags);
Bits RoundToInteger(Bits a, unsigned& flags);
Bits FromDouble(std::uint64_t doubleBits, unsigned& flags);
std::uint64_t ToDouble(Bits a, unsigned& flags);
Bits FromInt32(std::int32_t i);
Order Compare(Bits a, Bits b, unsigned& flags);

}  // namespace x87_reference
