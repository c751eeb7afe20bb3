#pragma once
// The table of sweeps: which families of operands go through which operation, and how many at
// scale 1. The x87 comparison runs every row; the cross-check digests the same rows on ARM.

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

#include "OperandFamilies.h"
#include "Outcome.h"

namespace ldfo::portable_test {

struct SweepCase {
  Operation op;
  const char* familyName;
  Family family;
  std::uint64_t count;  // at scale 1
  bool exhaustive;      // a grid run once through; larger scales do not repeat it
};

std::span<const SweepCase> SweepCases();

// How GoogleTest names a row in its messages.
void PrintTo(const SweepCase& c, std::ostream* os);

// The generator seed of a row: derived from the run's seed, the operation and the family's name,
// so that no two rows see the same operands and a row sees the same ones on every machine.
std::uint64_t RowSeed(std::uint64_t runSeed, const SweepCase& c);

}  // namespace ldfo::portable_test
