#pragma once
// One operation run through the portable implementation and through the x87, and what came out
// of each: result bits and conditions, compared bit for bit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

Outcome RunPortable(Operation op, const Operands& o);
Outcome RunX87(Operation op, const Operands& o);

// The operands and both outcomes, in hex, for a failure message.
std::string Describe(Operation op, const Operands& o, const Outcome& x87, const Outcome& portable);

struct SweepResult {
  std::uint64_t operations = 0;
  std::uint64_t mismatches = 0;
  std::vector<std::string> examples;  // the first few mismatches, described
};

// `count` cases of the family through the operation, from the generator seeded with `seed`.
SweepResult Sweep(Operation op, Family family, std::uint64_t count, std::uint64_t seed);

}  // namespace ldfo::portable_test
