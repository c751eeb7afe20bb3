#pragma once
// One operation on one set of operands, and what came out of it: result bits and conditions,
// from the portable implementation or from the x87.

#include <cstdint>
#include <string_view>

#include "OperandFamilies.h"

namespace ldfo::portable_test {

enum class Operation {
  Add,
  Subtract,
  Multiply,
  Divide,
  SquareRoot,
  RoundToInteger,
  ToDouble,
  FromDouble,
  FromInt32,
  Compare,
};

std::string_view NameOf(Operation op);

struct Outcome {
  std::uint64_t bits = 0;          // significand, double bits, or the ordering
  std::uint16_t signExponent = 0;  // of an extended result
  unsigned flags = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome RunPortable(Operation op, const Operands& o);  // PortableOutcome.cpp, any processor
Outcome RunX87(Operation op, const Operands& o);       // X87Outcome.cpp, x86 only

}  // namespace ldfo::portable_test
