// The constant tables of powers of ten and the oscillator's constants P and K, each against the
// value MPFR rounds from the exact number (its own integer power, its own reading of a decimal).

#include <gtest/gtest.h>

#include <string>

#include "MpfrValue.h"
#include "calc/CrystalModel.h"
#include "calc/text/PowersOfTen.h"

namespace ldfo::reference {
namespace {

// The extended value nearest to 10^k: MPFR's power of the integer 10, rounded once to 64 bits.
// No power in the tables comes near the ends of the extended range, so no subnormal or
// overflow case arises.
Extended NearestPowerOfTen(unsigned long k) {
  const ExponentRange wide = ExponentRange::Unbounded();
  MpfrValue v(64);
  mpfr_ui_pow_ui(v.get(), 10, k, MPFR_RNDN);
  return ExtendedFrom(v.get());
}

Extended NearestToDecimal(const char* text) {
  const ExponentRange wide = ExponentRange::Unbounded();
  MpfrValue v(64);
  char* stop = nullptr;
  mpfr_strtofr(v.get(), text, &stop, 10, MPFR_RNDN);
  EXPECT_EQ(*stop, '\0') << text;
  return ExtendedFrom(v.get());
}

struct PowerTable {
  const char* name;
  const Extended* entries;
  int count;
  unsigned long firstPower;
  unsigned long step;  // entry i holds 10^(firstPower + i·step)
};
void PrintTo(const PowerTable& p, std::ostream* os) { *os << p.name; }

class PowerTables : public ::testing::TestWithParam<PowerTable> {};

TEST_P(PowerTables, HoldTheNearestValues) {
  const PowerTable& t = GetParam();
  for (int i = 0; i < t.count; ++i) {
    const unsigned long k = t.firstPower + static_cast<unsigned long>(i) * t.step;
    EXPECT_EQ(Describe(t.entries[i]), Describe(NearestPowerOfTen(k))) << "10^" << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ScaleByPowerOfTen, PowerTables,
    ::testing::Values(PowerTable{"Units", kPowersOfTenUnits, 32, 0, 1},
                      PowerTable{"ThirtyTwos", kPowersOfTenThirtyTwos, 15, 32, 32},
                      PowerTable{"FiveHundredTwelves", kPowersOfTenFiveTwelves, 9, 512, 512}),
    [](const auto& info) { return std::string(info.param.name); });

// P stands where 2π belongs and is the decimal 6.28318530716 as the extended format holds it.
TEST(OscillatorConstants, PIsTheNearestValueOfItsDecimal) {
  EXPECT_EQ(Describe(kP), Describe(NearestToDecimal("6.28318530716")));
}

// K stands where 4π² belongs: P·P rounded once, which the 19-digit decimal also rounds to.
TEST(OscillatorConstants, KIsPSquaredRoundedOnce) {
  const ExponentRange wide = ExponentRange::Unbounded();
  MpfrValue p(64), square(64);
  SetFromExtended(p.get(), kP);
  mpfr_mul(square.get(), p.get(), p.get(), MPFR_RNDN);
  EXPECT_EQ(Describe(kK), Describe(ExtendedFrom(square.get())));
  EXPECT_EQ(Describe(kK), Describe(NearestToDecimal("39.47841760411130355")));
}

}  // namespace
}  // namespace ldfo::reference
