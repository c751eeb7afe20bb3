// Add, subtract, multiply and divide against the exact results: every pair of boundary values,
// families of random operands aimed at the places where rounding and faults are decided, and
// named cases whose outcome hinges on one rule.

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "Operands.h"
#include "OperationChecks.h"
#include "calc/float/FloatUnit.h"

namespace ldfo::reference {
namespace {

using Pair = std::pair<Extended, Extended>;

// The x87 control word is assumed all-masked by the native operations; every test starts there.
class ExactArithmetic : public ::testing::Test {
 protected:
  void SetUp() override { ResetFloatUnit(); }
  void TearDown() override { ResetFloatUnit(); }
};

class BoundaryPairs : public ExactArithmetic,
                      public ::testing::WithParamInterface<const BinaryOperation*> {};

TEST_P(BoundaryPairs, MatchExactRounding) {
  const std::vector<Extended> values = BoundaryOperands();
  std::vector<Pair> pairs;
  for (const Extended& a : values)
    for (const Extended& b : values) pairs.emplace_back(a, b);
  Sweep(pairs.size(),
        [&](std::size_t i) { return CheckBinary(*GetParam(), pairs[i].first, pairs[i].second); });
}

INSTANTIATE_TEST_SUITE_P(Operations, BoundaryPairs,
                         ::testing::Values(&kAdd, &kSubtract, &kMultiply, &kDivide),
                         [](const auto& info) { return std::string(info.param->name); });

// ---- Random families ------------------------------------------------------------------------

constexpr int kBinaryExponentMax = 16383;   // largest finite value lies below 2^16384
constexpr int kBinaryExponentMin = -16445;  // the smallest subnormal is 2^-16445

// Anything at all, infinities and NaNs included.
Pair AnyPair(OperandSource& s) { return {s.Any(), s.Any()}; }

// Exponents at most 70 apart: the alignment shifts of a sum that still reach into the last place.
Pair CloseExponents(OperandSource& s) {
  const Extended a = s.Finite();
  return {a, s.Near(a, 70)};
}

// a plus exactly half its last place (an exact tie, rounded to the even neighbour) or that half
// moved by one place of its own either way (no tie, rounded to the nearer). The sign of the half
// decides whether the sum rounds away from zero or back; significands of all ones carry into the
// next binade.
Pair HalfLastPlace(OperandSource& s) {
  const int e = static_cast<int>(s.Between(kBinaryExponentMin + 130, kBinaryExponentMax));
  std::uint64_t significand = s.Significand();
  if (s.Below(8) == 0) significand = ~0ULL;
  const bool negative = s.Coin();
  const Extended a = Exact(negative, significand, e - 63);
  const long shift = static_cast<long>(s.Below(3)) - 1;  // -1, 0, +1 places of the half
  const bool halfNegative = s.Coin();
  const Extended half =
      Exact(halfNegative, (1ULL << 63) + static_cast<std::uint64_t>(shift), e - 64 - 63);
  return s.Coin() ? Pair{a, half} : Pair{half, a};
}

// a and nearly -a (for a sum) or nearly a (for a difference): the leading bits cancel and the
// exact result is short; the sign of an exact zero follows the rounding mode.
Pair NearlyOpposite(OperandSource& s) {
  const Extended a = s.Finite();
  Extended b = a;
  if (s.Coin()) b.significand ^= s.Bits() >> s.Between(40, 63);
  if (BiasedExponent(b) != 0)
    b.significand |= kIntegerBit;
  else
    b.significand &= ~kIntegerBit;
  return {a, Negate(b)};
}
Pair NearlyEqual(OperandSource& s) {
  const Pair p = NearlyOpposite(s);
  return {p.first, Negate(p.second)};
}

// Two values near the top of the range: their sum overflows or just stays finite.
Pair NearTheTop(OperandSource& s) {
  const bool negative = s.Coin();
  Extended a = s.Normal(static_cast<int>(s.Between(0x7FFC, 0x7FFE)));
  Extended b = s.Normal(static_cast<int>(s.Between(0x7FBE, 0x7FFE)));
  if (IsNegative(a) != negative) a = Negate(a);
  if (IsNegative(b) != negative) b = Negate(b);
  return {a, b};
}

// Exact ties of a product: odd factors of 33 and 32 bits whose product has 65 bits, so that the
// last bit is exactly half a place of the 64-bit result. The scale puts the product anywhere from
// overflow down into the subnormals, where the tie may fall at another place.
Pair ProductTie(OperandSource& s) {
  std::uint64_t x, y;
  do {
    x = (1ULL << 32) | s.Below(1ULL << 32) | 1;
    y = (1ULL << 31) | s.Below(1ULL << 31) | 1;
  } while (x <= std::numeric_limits<std::uint64_t>::max() / y);  // until x·y >= 2^64
  for (;;) {
    const long r =
        s.Between(kBinaryExponentMin - 70, kBinaryExponentMax + 2);  // the product's exponent
    const long ex = s.Between(r / 2 - 4000, r / 2 + 4000) - 32;
    const long ey = r - 64 - ex;
    if (ex + 32 > kBinaryExponentMax || ex < kBinaryExponentMin || ey + 31 > kBinaryExponentMax ||
        ey < kBinaryExponentMin)
      continue;
    return {Exact(s.Coin(), x, ex), Exact(s.Coin(), y, ey)};
  }
}

// A significand whose lowest j bits are exactly half of 2^j (a tie once j bits are cut off) or
// one off it, j = 1..63.
std::uint64_t TieAtBit(OperandSource& s, int j) {
  const std::uint64_t half = 1ULL << (j - 1);
  const std::uint64_t low = half + static_cast<std::uint64_t>(s.Below(3)) - 1;
  return (s.Significand() & ~((1ULL << j) - 1)) | (low & ((1ULL << j) - 1));
}

// Products that land in the subnormals with a tie (or a near tie) at the place where the
// subnormal grid 2^-16445 cuts the significand: a in [1, 2) times 2^(-16382-j).
Pair SubnormalProductTie(OperandSource& s) {
  const int j = static_cast<int>(s.Between(1, 63));
  const Extended a = Exact(s.Coin(), TieAtBit(s, j), -63);
  const Extended b = Exact(s.Coin(), 1, -16382 - j);
  return s.Coin() ? Pair{a, b} : Pair{b, a};
}

// Products whose exponents add up to the edges: overflow, the last normal binade, underflow.
Pair ProductAtTheEdges(OperandSource& s) {
  const int ea = static_cast<int>(s.Between(1, 0x7FFE));
  const int target = s.Coin() ? static_cast<int>(s.Between(0x7FFC, 0x8001))  // overflow edge
                              : static_cast<int>(s.Between(-66, 3));         // underflow edge
  const int eb = target - ea + kExtendedBias;
  if (eb < 1 || eb > 0x7FFE) return ProductAtTheEdges(s);
  return {s.Normal(ea), s.Normal(eb)};
}

// Quotients in the subnormals with a tie at the grid: S · 2^(d - 16445 - j) / 2^d.
Pair SubnormalQuotientTie(OperandSource& s) {
  const int j = static_cast<int>(s.Between(1, 63));
  const long d = s.Between(64, 16000);
  return {Exact(s.Coin(), TieAtBit(s, j), d - 16445 - j), Exact(s.Coin(), 1, d)};
}

// Quotients that are exact: (q·y) / y with q·y within 64 bits; no precision condition.
Pair ExactQuotient(OperandSource& s) {
  const std::uint64_t q = s.Below(1ULL << 32) | 1;
  const std::uint64_t y = s.Below(1ULL << 32) | 1;
  const long eq = s.Between(-8000, 8000);
  const long ey = s.Between(-8000, 8000);
  return {Exact(s.Coin(), q * y, eq + ey), Exact(s.Coin(), y, ey)};
}

// Quotients whose exponents reach the edges, as for products.
Pair QuotientAtTheEdges(OperandSource& s) {
  const int ea = static_cast<int>(s.Between(1, 0x7FFE));
  const int target =
      s.Coin() ? static_cast<int>(s.Between(0x7FFC, 0x8001)) : static_cast<int>(s.Between(-66, 3));
  const int eb = ea - target + kExtendedBias;
  if (eb < 1 || eb > 0x7FFE) return QuotientAtTheEdges(s);
  return {s.Normal(ea), s.Normal(eb)};
}

// Subnormal and small normal operands, and zeros: the denormal-operand condition and exact sums.
Pair SmallOperands(OperandSource& s) {
  auto small = [&s]() -> Extended {
    switch (s.Below(3)) {
      case 0:
        return s.Subnormal();
      case 1:
        return s.Normal(static_cast<int>(s.Between(1, 3)));
      default:
        return s.Finite();
    }
  };
  return {small(), small()};
}

struct BinaryFamily {
  const char* name;
  const BinaryOperation* op;
  std::size_t fastCount;  // cases in the quick run; LDFO_SWEEP_SCALE multiplies it
  Pair (*make)(OperandSource&);
};
void PrintTo(const BinaryFamily& p, std::ostream* os) { *os << p.name; }

class BinaryFamilies : public ExactArithmetic,
                       public ::testing::WithParamInterface<BinaryFamily> {};

TEST_P(BinaryFamilies, MatchExactRounding) {
  const BinaryFamily& f = GetParam();
  const std::uint64_t seed = SweepSeed(std::hash<std::string>{}(f.name));
  SCOPED_TRACE("seed " + std::to_string(seed));
  OperandSource source(seed);
  Sweep(SweepCount(f.fastCount), [&](std::size_t) {
    const Pair p = f.make(source);
    return CheckBinary(*f.op, p.first, p.second);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Random, BinaryFamilies,
    ::testing::Values(BinaryFamily{"AddAny", &kAdd, 10000, AnyPair},
                      BinaryFamily{"AddCloseExponents", &kAdd, 10000, CloseExponents},
                      BinaryFamily{"AddHalfLastPlace", &kAdd, 5000, HalfLastPlace},
                      BinaryFamily{"AddNearlyOpposite", &kAdd, 3000, NearlyOpposite},
                      BinaryFamily{"AddNearTheTop", &kAdd, 2000, NearTheTop},
                      BinaryFamily{"AddSmall", &kAdd, 2000, SmallOperands},
                      BinaryFamily{"SubtractAny", &kSubtract, 10000, AnyPair},
                      BinaryFamily{"SubtractCloseExponents", &kSubtract, 10000, CloseExponents},
                      BinaryFamily{"SubtractHalfLastPlace", &kSubtract, 5000, HalfLastPlace},
                      BinaryFamily{"SubtractNearlyEqual", &kSubtract, 3000, NearlyEqual},
                      BinaryFamily{"SubtractSmall", &kSubtract, 2000, SmallOperands},
                      BinaryFamily{"MultiplyAny", &kMultiply, 10000, AnyPair},
                      BinaryFamily{"MultiplyTies", &kMultiply, 5000, ProductTie},
                      BinaryFamily{"MultiplySubnormalTies", &kMultiply, 5000, SubnormalProductTie},
                      BinaryFamily{"MultiplyAtTheEdges", &kMultiply, 5000, ProductAtTheEdges},
                      BinaryFamily{"MultiplySmall", &kMultiply, 2000, SmallOperands},
                      BinaryFamily{"DivideAny", &kDivide, 10000, AnyPair},
                      BinaryFamily{"DivideExactQuotients", &kDivide, 3000, ExactQuotient},
                      BinaryFamily{"DivideSubnormalTies", &kDivide, 5000, SubnormalQuotientTie},
                      BinaryFamily{"DivideAtTheEdges", &kDivide, 5000, QuotientAtTheEdges},
                      BinaryFamily{"DivideSmall", &kDivide, 2000, SmallOperands}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Named cases ----------------------------------------------------------------------------

struct NamedPair {
  const char* name;
  const BinaryOperation* op;
  Extended a, b;
};
void PrintTo(const NamedPair& p, std::ostream* os) { *os << p.name; }

class NamedPairs : public ExactArithmetic, public ::testing::WithParamInterface<NamedPair> {};

TEST_P(NamedPairs, MatchExactRounding) {
  EXPECT_TRUE(CheckBinary(*GetParam().op, GetParam().a, GetParam().b));
}

constexpr Extended kOne = MakeExtended(0x3FFF, kIntegerBit);
constexpr Extended kHalf = MakeExtended(0x3FFE, kIntegerBit);
constexpr Extended kSmallestSubnormal = MakeExtended(0x0000, 1);
constexpr Extended kSmallestNormal = MakeExtended(0x0001, kIntegerBit);
constexpr Extended kLargest = MakeExtended(0x7FFE, ~0ULL);

INSTANTIATE_TEST_SUITE_P(
    Rules, NamedPairs,
    ::testing::Values(
        // (1 + 2^-63)·2^-16000 · (1 - 2^-63)·2^-382 = (1 - 2^-126)·2^-16382: below the smallest
        // normal, but 2^-16382 once rounded to 64 bits: inexact, and no underflow, since the x87
        // decides tininess after rounding.
        NamedPair{"TininessAfterRounding", &kMultiply,
                  MakeExtended(0x3FFF - 16000, kIntegerBit | 1), MakeExtended(0x3FFE - 382, ~1ULL)},
        // Half the smallest subnormal is a tie between 0 and 2^-16445: to the even one, zero.
        NamedPair{"HalfTheSmallestSubnormal", &kMultiply, kSmallestSubnormal, kHalf},
        NamedPair{"JustAboveHalfTheSmallestSubnormal", &kMultiply, kSmallestSubnormal,
                  MakeExtended(0x3FFE, kIntegerBit | 1)},
        NamedPair{"SmallestNormalHalved", &kDivide, kSmallestNormal,
                  MakeExtended(0x4000, kIntegerBit)},
        NamedPair{"ZeroByZero", &kDivide, MakeExtended(0x0000, 0), MakeExtended(0x8000, 0)},
        NamedPair{"OneByMinusZero", &kDivide, kOne, MakeExtended(0x8000, 0)},
        NamedPair{"InfinityByZero", &kDivide, MakeExtended(0x7FFF, kIntegerBit),
                  MakeExtended(0x0000, 0)},
        NamedPair{"ZeroTimesInfinity", &kMultiply, MakeExtended(0x8000, 0),
                  MakeExtended(0x7FFF, kIntegerBit)},
        NamedPair{"InfinityMinusInfinity", &kSubtract, MakeExtended(0x7FFF, kIntegerBit),
                  MakeExtended(0x7FFF, kIntegerBit)},
        NamedPair{"MinusZeroPlusMinusZero", &kAdd, MakeExtended(0x8000, 0),
                  MakeExtended(0x8000, 0)},
        NamedPair{"MinusZeroPlusZero", &kAdd, MakeExtended(0x8000, 0), MakeExtended(0x0000, 0)},
        NamedPair{"EqualValuesCancel", &kSubtract, kOne, kOne},
        NamedPair{"LargestPlusHalfItsPlace", &kAdd, kLargest,
                  MakeExtended(0x7FFE - 64, kIntegerBit)},
        NamedPair{"LargestDoubled", &kAdd, kLargest, kLargest},
        NamedPair{"LargestSquared", &kMultiply, kLargest, kLargest},
        NamedPair{"LargestByHalf", &kDivide, kLargest, kHalf},
        NamedPair{"OneByThree", &kDivide, kOne, MakeExtended(0x4000, 0xC000000000000000ULL)},
        NamedPair{"SubnormalByZero", &kDivide, kSmallestSubnormal, MakeExtended(0x0000, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::reference
