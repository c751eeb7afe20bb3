// The portable extended operations against the x87 itself, bit for bit in the result and in the
// six conditions, over every family of operands that aims at a weak spot of the 80-bit
// arithmetic. Nothing here knows an expected value: the processor is the reference.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "Comparison.h"
#include "OperandFamilies.h"
#include "SweepSettings.h"

namespace ldfo::portable_test {
namespace {

struct SweepCase {
  Operation op;
  const char* familyName;
  Family family;
  std::uint64_t count;  // at scale 1
  bool exhaustive;      // a grid run once through; larger scales do not repeat it
};

// One unit of a random sweep: large enough to reach rare combinations (a tie in the denormal
// range needs several independent choices to line up), small enough that the whole table stays
// within a few seconds.
constexpr std::uint64_t kUnit = 100000;
// Both signs of every biased exponent.
constexpr std::uint64_t kAllExponents = 2 * 0x8000;

std::uint64_t GridPairs() { return BoundaryGridSize() * BoundaryGridSize(); }

// FNV-1a of the family's name: the same seed for a row on every machine and compiler.
std::uint64_t NameHash(std::string_view name) {
  std::uint64_t h = 0xCBF29CE484222325ULL;  // the FNV-1a offset basis and prime for 64 bits
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return h;
}

#define LDFO_FAMILY(f) #f, families::f

const SweepCase kCases[] = {
    {Operation::Add, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Add, LDFO_FAMILY(BoundaryPairs), GridPairs(), true},
    {Operation::Add, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Add, LDFO_FAMILY(NearExponents), 2 * kUnit, false},
    {Operation::Add, LDFO_FAMILY(CloseMagnitudes), kUnit, false},
    {Operation::Add, LDFO_FAMILY(SparseSignificands), kUnit, false},
    {Operation::Add, LDFO_FAMILY(SumDenormalRange), kUnit, false},
    {Operation::Add, LDFO_FAMILY(SumOverflowEdge), kUnit, false},
    {Operation::Add, LDFO_FAMILY(EqualValues), kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(BoundaryPairs), GridPairs(), true},
    {Operation::Subtract, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Subtract, LDFO_FAMILY(NearExponents), 2 * kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(CloseMagnitudes), 2 * kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(SparseSignificands), kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(SumDenormalRange), kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(EqualValues), kUnit, false},
    {Operation::Multiply, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Multiply, LDFO_FAMILY(BoundaryPairs), GridPairs(), true},
    {Operation::Multiply, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Multiply, LDFO_FAMILY(SparseSignificands), 2 * kUnit, false},
    {Operation::Multiply, LDFO_FAMILY(ProductOverflowEdge), kUnit, false},
    {Operation::Multiply, LDFO_FAMILY(ProductDenormalRange), 2 * kUnit, false},
    {Operation::Divide, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Divide, LDFO_FAMILY(BoundaryPairs), GridPairs(), true},
    {Operation::Divide, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Divide, LDFO_FAMILY(SparseSignificands), kUnit, false},
    {Operation::Divide, LDFO_FAMILY(CloseMagnitudes), kUnit, false},
    {Operation::Divide, LDFO_FAMILY(QuotientOverflowEdge), kUnit, false},
    {Operation::Divide, LDFO_FAMILY(QuotientDenormalRange), 2 * kUnit, false},
    {Operation::SquareRoot, LDFO_FAMILY(Any), kUnit, false},
    {Operation::SquareRoot, LDFO_FAMILY(BoundaryValues), BoundaryGridSize(), true},
    {Operation::SquareRoot, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::SquareRoot, LDFO_FAMILY(NearSquares), 3 * kUnit, false},
    {Operation::RoundToInteger, LDFO_FAMILY(Any), kUnit, false},
    {Operation::RoundToInteger, LDFO_FAMILY(BoundaryValues), BoundaryGridSize(), true},
    {Operation::RoundToInteger, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::RoundToInteger, LDFO_FAMILY(NearHalfIntegers), 2 * kUnit, false},
    {Operation::ToDouble, LDFO_FAMILY(Any), kUnit, false},
    {Operation::ToDouble, LDFO_FAMILY(BoundaryValues), BoundaryGridSize(), true},
    {Operation::ToDouble, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::ToDouble, LDFO_FAMILY(DoubleEdges), 3 * kUnit, false},
    {Operation::FromDouble, LDFO_FAMILY(AnyDouble), 2 * kUnit, false},
    {Operation::FromInt32, LDFO_FAMILY(AnyInt32), kUnit, false},
    {Operation::Compare, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Compare, LDFO_FAMILY(BoundaryPairs), GridPairs(), true},
    {Operation::Compare, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Compare, LDFO_FAMILY(EqualValues), kUnit, false},
    {Operation::Compare, LDFO_FAMILY(CloseMagnitudes), kUnit, false},
};

#undef LDFO_FAMILY

void PrintTo(const SweepCase& c, std::ostream* os) { *os << NameOf(c.op) << " over " << c.familyName; }

class SoftVersusX87 : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SoftVersusX87, SameResultBitsAndConditions) {
  const SweepCase& c = GetParam();
  const SweepSettings& settings = Settings();
  const std::uint64_t count = c.exhaustive ? c.count : c.count * settings.scale;
  // Each row its own stream, so that no two rows see the same operands.
  const std::uint64_t seed = settings.seed ^ (std::uint64_t(c.op) << 48) ^
                             NameHash(c.familyName);
  const SweepResult r = Sweep(c.op, c.family, count, seed);
  for (const std::string& e : r.examples) ADD_FAILURE() << e;
  EXPECT_EQ(r.mismatches, 0u) << "mismatches among " << r.operations << " operations";
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SoftVersusX87, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                           return std::string(NameOf(info.param.op)) + "_" +
                                  info.param.familyName;
                         });

}  // namespace
}  // namespace ldfo::portable_test
