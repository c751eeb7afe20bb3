// Widening a double, narrowing to a double (the store that overflows in the crystal model),
// loading a small integer and comparing, against the exact values.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "MpfrValue.h"
#include "Operands.h"
#include "OperationChecks.h"
#include "calc/float/FloatUnit.h"

namespace ldfo::reference {
namespace {

class ExactConversion : public ::testing::Test {
 protected:
  void SetUp() override { ResetFloatUnit(); }
  void TearDown() override { ResetFloatUnit(); }
};

// ---- double to extended ---------------------------------------------------------------------

struct DoubleValue {
  const char* name;
  std::uint64_t bits;
};
void PrintTo(const DoubleValue& p, std::ostream* os) { *os << p.name; }

class WidenDouble : public ExactConversion, public ::testing::WithParamInterface<DoubleValue> {};

TEST_P(WidenDouble, IsExact) {
  EXPECT_TRUE(CheckFromDouble(GetParam().bits));
  EXPECT_TRUE(CheckFromDouble(GetParam().bits | (1ULL << 63)));  // and the same negated
}

INSTANTIATE_TEST_SUITE_P(Boundaries, WidenDouble,
                         ::testing::Values(DoubleValue{"Zero", 0},
                                           DoubleValue{"SmallestSubnormal", 1},
                                           DoubleValue{"LargestSubnormal", 0x000FFFFFFFFFFFFFULL},
                                           DoubleValue{"SmallestNormal", 0x0010000000000000ULL},
                                           DoubleValue{"One", 0x3FF0000000000000ULL},
                                           DoubleValue{"OnePlusItsPlace", 0x3FF0000000000001ULL},
                                           DoubleValue{"Largest", 0x7FEFFFFFFFFFFFFFULL},
                                           DoubleValue{"Infinity", 0x7FF0000000000000ULL},
                                           DoubleValue{"QuietNaN", 0x7FF8000000000000ULL},
                                           DoubleValue{"SignallingNaN", 0x7FF0000000000001ULL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExactConversion, WidenRandomDoubles) {
  OperandSource s(SweepSeed(0x57D0));
  Sweep(SweepCount(20000), [&](std::size_t i) {
    std::uint64_t bits = s.Bits();
    if (i % 4 == 0) bits &= 0x800FFFFFFFFFFFFFULL;   // subnormal (or zero)
    if (i % 50 == 1) bits |= 0x7FF0000000000000ULL;  // infinity or NaN
    return CheckFromDouble(bits);
  });
}

// ---- extended to double ---------------------------------------------------------------------

constexpr int kDoubleBias = 1023;

// Ties of the 53-bit rounding: the 11 bits cut off are exactly 0x400, or one off it.
Extended DoubleTie(OperandSource& s) {
  const std::uint64_t low = 0x400 + s.Below(3) - 1;
  const std::uint64_t significand = (s.Significand() & ~0x7FFULL) | low;
  const int e = static_cast<int>(s.Between(-1022, 1023));
  return MakeExtended(
      static_cast<std::uint16_t>((s.Coin() ? kExtendedSignBit : 0) | (e + kExtendedBias)),
      significand);
}

// Values that become double subnormals, with a tie (or near tie) where the grid 2^-1074 cuts.
Extended DoubleSubnormalTie(OperandSource& s) {
  const int j = static_cast<int>(s.Between(1, 63));
  const std::uint64_t half = 1ULL << (j - 1);
  const std::uint64_t low = (half + s.Below(3) - 1) & ((1ULL << j) - 1);
  const std::uint64_t significand = (s.Significand() & ~((1ULL << j) - 1)) | low;
  return Exact(s.Coin(), significand, -1074 - j);
}

// Around the largest double and 2^1024: the store overflows or just stays finite.
Extended DoubleTop(OperandSource& s) {
  const std::uint64_t significand = s.Coin() ? ~0ULL - s.Below(0x1000) : s.Significand();
  return MakeExtended(static_cast<std::uint16_t>((s.Coin() ? kExtendedSignBit : 0) |
                                                 (kDoubleBias + kExtendedBias - 1 + s.Below(3))),
                      significand);
}

// Anything from far below the subnormal doubles to far above the largest one.
Extended AroundTheDoubleRange(OperandSource& s) {
  return s.Normal(static_cast<int>(s.Between(kExtendedBias - 1150, kExtendedBias + 1100)));
}

Extended AnyExtended(OperandSource& s) { return s.Any(); }

struct NarrowFamily {
  const char* name;
  std::size_t fastCount;
  Extended (*make)(OperandSource&);
};
void PrintTo(const NarrowFamily& p, std::ostream* os) { *os << p.name; }

class NarrowToDouble : public ExactConversion,
                       public ::testing::WithParamInterface<NarrowFamily> {};

TEST_P(NarrowToDouble, MatchesExactRounding) {
  const std::uint64_t seed = SweepSeed(std::hash<std::string>{}(GetParam().name));
  SCOPED_TRACE("seed " + std::to_string(seed));
  OperandSource source(seed);
  Sweep(SweepCount(GetParam().fastCount),
        [&](std::size_t) { return CheckToDouble(GetParam().make(source)); });
}

INSTANTIATE_TEST_SUITE_P(Random, NarrowToDouble,
                         ::testing::Values(NarrowFamily{"Any", 10000, AnyExtended},
                                           NarrowFamily{"AroundTheDoubleRange", 10000,
                                                        AroundTheDoubleRange},
                                           NarrowFamily{"Ties", 10000, DoubleTie},
                                           NarrowFamily{"SubnormalTies", 10000, DoubleSubnormalTie},
                                           NarrowFamily{"Top", 5000, DoubleTop}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExactConversion, NarrowBoundaries) {
  const std::vector<Extended> values = BoundaryOperands();
  Sweep(values.size(), [&](std::size_t i) { return CheckToDouble(values[i]); });
}

// Just below the smallest normal double by less than half a place of 53 bits: the rounded value
// is 2^-1022 itself, so the store is inexact but, with tininess after rounding, no underflow.
TEST_F(ExactConversion, NarrowDecidesTininessAfterRounding) {
  EXPECT_TRUE(CheckToDouble(MakeExtended(kExtendedBias - 1023, ~0ULL)));
}

// ---- small integers -------------------------------------------------------------------------

TEST_F(ExactConversion, Int32Values) {
  const std::int32_t named[] = {0,
                                1,
                                -1,
                                10,
                                1000,
                                1000000,
                                1000000000,
                                std::numeric_limits<std::int32_t>::max(),
                                std::numeric_limits<std::int32_t>::min()};
  for (std::int32_t i : named) EXPECT_TRUE(CheckFromInt32(i));
  OperandSource s(SweepSeed(0x1327));
  Sweep(SweepCount(2000), [&](std::size_t) {
    // Every width of magnitude; the top bit, when kept, makes it negative.
    return CheckFromInt32(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(s.Bits()) >> s.Below(32)));
  });
}

// ---- comparison -----------------------------------------------------------------------------

TEST_F(ExactConversion, CompareBoundaryPairs) {
  const std::vector<Extended> values = BoundaryOperands();
  Sweep(values.size() * values.size(), [&](std::size_t i) {
    return CheckCompare(values[i / values.size()], values[i % values.size()]);
  });
}

TEST_F(ExactConversion, CompareRandomPairs) {
  OperandSource s(SweepSeed(0xC0B1));
  Sweep(SweepCount(20000), [&](std::size_t i) {
    const Extended a = s.Any();
    switch (i % 4) {
      case 0:
        return CheckCompare(a, s.Any());
      case 1:
        return CheckCompare(a, s.Near(a, 1));  // same or neighbouring binade
      case 2: {                                // one place apart
        Extended b = a;
        const std::uint64_t top = BiasedExponent(b) == 0 ? ~kIntegerBit : ~0ULL;  // stay canonical
        if (!IsNaN(a) && !IsInfinity(a) && b.significand != top) ++b.significand;
        return CheckCompare(a, b);
      }
      default:
        return CheckCompare(a, a);
    }
  });
}

}  // namespace
}  // namespace ldfo::reference
