#pragma once
// The portable operations held against the x87 over a family of operands.

#include <cstdint>
#include <string>
#include <vector>

#include "OperandFamilies.h"
#include "Outcome.h"

namespace ldfo::portable_test {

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
