// ScaleByPowerOfTen(x, n) against x · 10^n worked out with MPFR the way the scaling does it:
// x multiplied (or, for n < 0, divided) by the nearest extended values of 10^(|n| mod 32), then
// of 10^(32·((|n| div 32) mod 16)) and of 10^(512·(|n| div 512)), the last two only where they
// are not 10^0, each product rounded to extended; zero for n <= -5120. The powers come from MPFR,
// not from the tables, so a wrong table entry or a wrong choice of entries shows as well.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MpfrValue.h"
#include "Operands.h"
#include "OperationChecks.h"
#include "ReferenceArithmetic.h"
#include "calc/Errors.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/NumberText.h"

namespace ldfo::reference {
namespace {

constexpr std::int32_t kScaleLimit = 5120;  // 10 · 512: where the largest table ends

Extended NearestPowerOfTen(unsigned long k) {
  const ExponentRange wide = ExponentRange::Unbounded();
  MpfrValue v(64);
  mpfr_ui_pow_ui(v.get(), 10, k, MPFR_RNDN);
  return ExtendedFrom(v.get());
}

// The nearest extended powers of ten by exponent, worked out once for the whole run.
const Extended& Power(unsigned long k) {
  static const std::vector<Extended> powers = [] {
    std::vector<Extended> all(kScaleLimit);
    for (unsigned long k = 0; k < all.size(); ++k) {
      // The entries the scaling can pick: 10^0..10^31, 10^(32·j) for j < 16, 10^(512·m).
      if (k < 32 || (k < 512 && k % 32 == 0) || k % 512 == 0) all[k] = NearestPowerOfTen(k);
    }
    return all;
  }();
  return powers.at(k);
}

Outcome ExpectedScale(Extended x, std::int32_t n) {
  if (n == 0) return {x, 0};
  if (n <= -kScaleLimit) return {MakeExtended(0, 0), 0};
  const bool divide = n < 0;
  const unsigned long m = static_cast<unsigned long>(divide ? -static_cast<long>(n) : n);
  Outcome r{x, 0};
  auto apply = [&](unsigned long k) {
    const Outcome step = divide ? Divide(r.value, Power(k)) : Multiply(r.value, Power(k));
    r.value = step.value;
    r.flags |= step.flags;
  };
  apply(m % 32);
  if ((m / 32) % 16 != 0) apply(32 * ((m / 32) % 16));
  if (m / 512 != 0) apply(512 * (m / 512));
  return r;
}

::testing::AssertionResult CheckScale(Extended x, std::int32_t n) {
  const Outcome expected = ExpectedScale(x, n);
  ResetFloatUnit();
  SetFloatControlWord(MaskedFloatControl);
  const Extended got = ScaleByPowerOfTen(x, n);
  const unsigned status = FloatStatus();
  ResetFloatUnit();
  // n = 0 hands x back untouched, a signalling NaN included; any operation quiets a NaN.
  const bool same = got == expected.value || (n != 0 && IsNaN(expected.value) && IsQuietNaN(got));
  if (!same || status != expected.flags) {
    return ::testing::AssertionFailure()
           << "ScaleByPowerOfTen(" << Describe(x) << ", " << n << "): exact "
           << Describe(expected.value) << " [" << FlagNames(expected.flags) << "], got "
           << Describe(got) << " [" << FlagNames(status) << "]";
  }
  return ::testing::AssertionSuccess();
}

class ScaleCheck : public ::testing::Test {
 protected:
  void SetUp() override { ResetFloatUnit(); }
  void TearDown() override { ResetFloatUnit(); }
};

// Every n the readings and the digit extraction can ask for, and a little beyond, for values that
// stand for the accumulated digits of a text and for the numbers being written.
TEST_F(ScaleCheck, EveryExponentForTypicalValues) {
  const std::vector<Extended> values = {
      MakeExtended(0x3FFF, kIntegerBit),            // 1
      MakeExtended(0x4001, 0xC99999999999999AULL),  // 6.3 as read
      MakeExtended(0x403E, ~0ULL),                  // 2^64 - 1: the largest exact accumulation
      MakeExtended(0x403A, 0xDE0B6B3A763FFFFCULL),  // just below 10^18
      MakeExtended(0x8000 | 0x4002, 0xA000000000000000ULL),  // -10
  };
  std::vector<std::pair<Extended, std::int32_t>> cases;
  for (const Extended& x : values)
    for (std::int32_t n = -kScaleLimit - 40; n < kScaleLimit; ++n) cases.emplace_back(x, n);
  Sweep(cases.size(), [&](std::size_t i) { return CheckScale(cases[i].first, cases[i].second); });
}

// Random values of every size with random exponents: products that overflow, divisions that go
// subnormal or to zero, NaNs and infinities carried through.
TEST_F(ScaleCheck, RandomValues) {
  OperandSource s(SweepSeed(0x5CA1E));
  Sweep(SweepCount(20000), [&](std::size_t) {
    const Extended x = s.Any();
    const std::int32_t n = static_cast<std::int32_t>(s.Between(-kScaleLimit - 10, kScaleLimit - 1));
    return CheckScale(x, n);
  });
}

// Under the start-up control word an overflow of a product is an error, underflow is not.
TEST_F(ScaleCheck, OverflowIsAnErrorAtStartup) {
  struct Case {
    Extended x;
    std::int32_t n;
    bool overflows;
  };
  const Case cases[] = {
      {MakeExtended(0x3FFF, kIntegerBit), 4932, false},
      {MakeExtended(0x3FFF, kIntegerBit), 4933, true},
      {MakeExtended(0x4002, 0xA000000000000000ULL), 4932, true},
      {MakeExtended(0x3FFF, kIntegerBit), -4951, false},  // subnormal
      {MakeExtended(0x3FFF, kIntegerBit), -5000, false},  // zero
  };
  for (const Case& c : cases) {
    ASSERT_EQ((ExpectedScale(c.x, c.n).flags & kOverflowFlag) != 0, c.overflows) << c.n;
    ResetFloatUnit();
    bool overflowed = false;
    try {
      ScaleByPowerOfTen(c.x, c.n);
    } catch (const EOverflow&) {
      overflowed = true;
    }
    EXPECT_EQ(overflowed, c.overflows) << "10^" << c.n;
  }
}

}  // namespace
}  // namespace ldfo::reference
