// Square root and rounding to an integer against the exact results.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Operands.h"
#include "OperationChecks.h"
#include "calc/float/FloatUnit.h"

namespace ldfo::reference {
namespace {

class ExactUnary : public ::testing::Test {
 protected:
  void SetUp() override { ResetFloatUnit(); }
  void TearDown() override { ResetFloatUnit(); }
};

class UnaryBoundaries : public ExactUnary,
                        public ::testing::WithParamInterface<const UnaryOperation*> {};

TEST_P(UnaryBoundaries, MatchExactRounding) {
  const std::vector<Extended> values = BoundaryOperands();
  Sweep(values.size(), [&](std::size_t i) { return CheckUnary(*GetParam(), values[i]); });
}

INSTANTIATE_TEST_SUITE_P(Operations, UnaryBoundaries,
                         ::testing::Values(&kSquareRoot, &kRoundToInteger),
                         [](const auto& info) { return std::string(info.param->name); });

Extended AnyValue(OperandSource& s) { return s.Any(); }

// s^2 · 4^k: a root that is exact, with no precision condition.
Extended PerfectSquare(OperandSource& s) {
  const std::uint64_t root = s.Below(1ULL << 32) | 1;
  return Exact(false, root * root, 2 * s.Between(-8000, 8000));
}

// One place of the significand off a perfect square: the root is just above or below a short
// value, as close as a root of a 64-bit number can come to a tie.
Extended NearSquare(OperandSource& s) {
  const std::uint64_t root = (s.Below(1ULL << 31) | (1ULL << 31)) | 1;
  const std::uint64_t square = root * root;
  return Exact(false, s.Coin() ? square + 1 : square - 1, 2 * s.Between(-8000, 8000));
}

Extended SmallValue(OperandSource& s) {
  return s.Coin() ? s.Subnormal() : s.Normal(static_cast<int>(s.Between(1, 70)));
}

// n + 1/2 for n of every size below 2^63: ties, to the even integer.
Extended HalfInteger(OperandSource& s) {
  const std::uint64_t n = s.Bits() >> s.Between(1, 63);
  return Exact(s.Coin(), 2 * n + 1, -1);
}

// n + 1/2 moved by the smallest amount the significand allows: no tie, to the nearer integer.
Extended NearHalfInteger(OperandSource& s) {
  const int nBits = static_cast<int>(s.Between(0, 62));
  const std::uint64_t n = nBits == 0 ? 0 : (s.Bits() >> (64 - nBits));
  const int m = 62 - nBits;  // (2n + 1)·2^m stays below 2^64
  const std::uint64_t scaled = (2 * n + 1) << m;
  return Exact(s.Coin(), s.Coin() ? scaled + 1 : scaled - 1, -1 - m);
}

// Around one: fractions, and integers up to where every value is an integer (2^63 and above).
Extended AroundOne(OperandSource& s) {
  return s.Normal(static_cast<int>(s.Between(kExtendedBias - 70, kExtendedBias + 66)));
}

struct UnaryFamily {
  const char* name;
  const UnaryOperation* op;
  std::size_t fastCount;
  Extended (*make)(OperandSource&);
};
void PrintTo(const UnaryFamily& p, std::ostream* os) { *os << p.name; }

class UnaryFamilies : public ExactUnary, public ::testing::WithParamInterface<UnaryFamily> {};

TEST_P(UnaryFamilies, MatchExactRounding) {
  const UnaryFamily& f = GetParam();
  const std::uint64_t seed = SweepSeed(std::hash<std::string>{}(f.name));
  SCOPED_TRACE("seed " + std::to_string(seed));
  OperandSource source(seed);
  Sweep(SweepCount(f.fastCount), [&](std::size_t) { return CheckUnary(*f.op, f.make(source)); });
}

INSTANTIATE_TEST_SUITE_P(
    Random, UnaryFamilies,
    ::testing::Values(UnaryFamily{"SquareRootAny", &kSquareRoot, 10000, AnyValue},
                      UnaryFamily{"SquareRootPerfectSquares", &kSquareRoot, 3000, PerfectSquare},
                      UnaryFamily{"SquareRootNearSquares", &kSquareRoot, 5000, NearSquare},
                      UnaryFamily{"SquareRootSmall", &kSquareRoot, 3000, SmallValue},
                      UnaryFamily{"RoundAny", &kRoundToInteger, 10000, AnyValue},
                      UnaryFamily{"RoundHalfIntegers", &kRoundToInteger, 5000, HalfInteger},
                      UnaryFamily{"RoundNearHalfIntegers", &kRoundToInteger, 5000, NearHalfInteger},
                      UnaryFamily{"RoundAroundOne", &kRoundToInteger, 5000, AroundOne},
                      UnaryFamily{"RoundSmall", &kRoundToInteger, 2000, SmallValue}),
    [](const auto& info) { return std::string(info.param.name); });

struct NamedValue {
  const char* name;
  const UnaryOperation* op;
  Extended a;
};
void PrintTo(const NamedValue& p, std::ostream* os) { *os << p.name; }

class NamedValues : public ExactUnary, public ::testing::WithParamInterface<NamedValue> {};

TEST_P(NamedValues, MatchExactRounding) { EXPECT_TRUE(CheckUnary(*GetParam().op, GetParam().a)); }

INSTANTIATE_TEST_SUITE_P(
    Rules, NamedValues,
    ::testing::Values(
        NamedValue{"RootOfMinusZeroIsMinusZero", &kSquareRoot, MakeExtended(0x8000, 0)},
        NamedValue{"RootOfMinusOneIsInvalid", &kSquareRoot, MakeExtended(0xBFFF, kIntegerBit)},
        NamedValue{"RootOfMinusSubnormalIsInvalid", &kSquareRoot, MakeExtended(0x8000, 1)},
        NamedValue{"RootOfMinusInfinityIsInvalid", &kSquareRoot, MakeExtended(0xFFFF, kIntegerBit)},
        NamedValue{"RootOfTwo", &kSquareRoot, MakeExtended(0x4000, kIntegerBit)},
        NamedValue{"HalfRoundsToZero", &kRoundToInteger, MakeExtended(0x3FFE, kIntegerBit)},
        NamedValue{"MinusHalfRoundsToMinusZero", &kRoundToInteger,
                   MakeExtended(0xBFFE, kIntegerBit)},
        NamedValue{"OneAndAHalfRoundsToTwo", &kRoundToInteger,
                   MakeExtended(0x3FFF, 0xC000000000000000ULL)},
        NamedValue{"TwoAndAHalfRoundsToTwo", &kRoundToInteger,
                   MakeExtended(0x4000, 0xA000000000000000ULL)},
        NamedValue{"JustBelowHalfRoundsToZero", &kRoundToInteger, MakeExtended(0x3FFD, ~0ULL)},
        NamedValue{"LargestIntegerWithAHalf", &kRoundToInteger, MakeExtended(0x403D, ~0ULL)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::reference
