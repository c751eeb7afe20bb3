/*
 * Checks the crystal calculation on numbers, without any text conversion. Known measurements are
 * compared to 15 significant digits, and further inputs are compared with the same relations
 * evaluated in plain double arithmetic. The fault cases then check which error a bad input raises
 * and that the floating-point unit works normally afterwards. The default measurement serves as
 * the reference throughout, both as a case of its own and as the proof of recovery after a fault.
 */
#include <cmath>

#include "TestSupport.h"
#include "calc/CrystalModel.h"

namespace ldfo {
namespace {

// The order is C1, C2, C3, Cs, F1, F2, and the values are those of the default texts in
// CalculateCases.h, so both tests describe the same measurement.
constexpr TCrystalInputs kDefaults{22, 360, 220, 6.3, 8862.729, 8867.343};

TCrystalInputs WithFrequencies(double f1, double f2) {
  TCrystalInputs in = kDefaults;
  in.F1 = f1;
  in.F2 = f2;
  return in;
}

class CrystalModel : public CalcTest {};

// The results of the default measurement to 15 significant digits, evaluated in extended
// precision with each result stored as a double.
TEST_F(CrystalModel, DefaultMeasurement) {
  const TCrystalResults r = ComputeCrystalParameters(kDefaults);
  EXPECT_EQ(Digits15(r.CLoad1), "142.851724137931");
  EXPECT_EQ(Digits15(r.CLoad2), "25.2473684210526");
  EXPECT_EQ(Digits15(r.Cq), "0.0319468806955791");
  EXPECT_EQ(Digits15(r.CSer), "0.0319397377996911");
  EXPECT_EQ(Digits15(r.Ld), "10.0965727045986");
  EXPECT_EQ(Digits15(r.Fo), "8861.73815068832");
}

// The expected Ld and Fo are kept as text because they are compared with the output of Digits15,
// not within a tolerance.
struct Measurement {
  const char* name;
  double f1, f2;
  const char* ld;
  const char* fo;
};

class CrystalModelMeasurements : public CalcTest,
                                 public ::testing::WithParamInterface<Measurement> {};

TEST_P(CrystalModelMeasurements, GiveLdAndFo) {
  const TCrystalResults r = ComputeCrystalParameters(WithFrequencies(GetParam().f1, GetParam().f2));
  EXPECT_EQ(Digits15(r.Ld), GetParam().ld);
  EXPECT_EQ(Digits15(r.Fo), GetParam().fo);
}

INSTANTIATE_TEST_SUITE_P(Examples, CrystalModelMeasurements,
                         ::testing::Values(Measurement{"Crystal1843kHz", 1843.105, 1843.406,
                                                       "744.35487434134", "1843.0403747433"},
                                           Measurement{"Crystal4MHz", 4000.215, 4001.389,
                                                       "87.9259187750147", "3999.96292010103"},
                                           Measurement{"Crystal20MHz", 20001.573, 20009.725,
                                                       "2.53230058242008", "19999.8224908727"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrystalModel, SwappedFrequenciesGiveNegativeLd) {
  const TCrystalResults r = ComputeCrystalParameters(WithFrequencies(8867.343, 8862.729));
  EXPECT_LT(r.Cq, 0);
  // With Cq above -CLoad1 the sum CLoad1 + Cq stays positive, so CSer takes the negative sign of
  // Cq. Their quotient is then positive, and Fo is still a real number although Ld is negative.
  EXPECT_GT(r.Cq, -r.CLoad1);
  EXPECT_LT(r.CSer, 0);
  // Three and seven significant digits are what the SwappedFrequencies case in CalculateCases.h
  // shows as -10,1 and 8868,333.
  char ld[16], fo[16];
  std::snprintf(ld, sizeof ld, "%.3g", r.Ld);
  std::snprintf(fo, sizeof fo, "%.7g", r.Fo);
  EXPECT_STREQ(ld, "-10.1");
  EXPECT_STREQ(fo, "8868.333");
}

// The formulas themselves, against a plain double evaluation of the same relations; negative
// capacitances go in unchanged like any other value.
TEST_F(CrystalModel, AgreesWithTheResonanceRelations) {
  const TCrystalInputs cases[] = {
      kDefaults,
      {-22, 360, 220, 6.3, 8862.729, 8867.343},
      {22, -360, 220, 6.3, 8862.729, 8867.343},
      {47, 100, 100, -3, 10000, 10004},
      {1e-3, 1e3, 1e3, 1e-3, 100.5, 100.51},
  };
  // Two pi to twelve significant digits is enough here, since the comparison below allows a
  // relative error of 1e-7.
  const double p = 6.28318530716;
  for (const TCrystalInputs& in : cases) {
    const TCrystalResults r = ComputeCrystalParameters(in);
    // C2 and C3 are in series, with Cs added in parallel. The second load puts C1 into the same
    // series. For the defaults the first is 136.55 + 6.3 = 142.85 and the second 18.95 + 6.3 =
    // 25.25.
    const double load1 = 1 / (1 / in.C2 + 1 / in.C3) + in.Cs;
    const double load2 = 1 / (1 / in.C1 + 1 / in.C2 + 1 / in.C3) + in.Cs;
    // This solves F1² = Fo²(1 + Cq/load1) and F2² = Fo²(1 + Cq/load2) for Cq, with Fo eliminated.
    const double cq = load1 * load2 * (in.F2 * in.F2 - in.F1 * in.F1) /
                      (in.F1 * in.F1 * load1 - in.F2 * in.F2 * load2);
    const double cser = load1 * cq / (load1 + cq);
    // The factor 1e9 fits frequencies in kHz, capacitances in pF and an inductance in mH; the 1e6
    // and the 1000 in the next formula follow from the same units.
    const double ld = 1e9 / (p * p * in.F1 * in.F1 * cser);
    const double fo = 1e6 / (std::sqrt(1000 * cq * ld) * p);
    // The tolerance scales with the expected value, and fabs keeps it positive where a result is
    // negative.
    for (auto [got, want] : {std::pair{r.CLoad1, load1},
                             {r.CLoad2, load2},
                             {r.Cq, cq},
                             {r.CSer, cser},
                             {r.Ld, ld},
                             {r.Fo, fo}})
      EXPECT_NEAR(got, want, 1e-7 * std::fabs(want)) << "C1=" << in.C1 << " C2=" << in.C2;
    // Fo = F1·√(CSer/Cq) whatever P is.
    EXPECT_NEAR(r.Fo, in.F1 * std::sqrt(r.CSer / r.Cq), 1e-9 * r.Fo);
  }
}

struct Failing {
  const char* name;
  TCrystalInputs in;
  const char* error;
};

class CrystalModelFaults : public CalcTest, public ::testing::WithParamInterface<Failing> {};

// The first faulting operation decides the error; afterwards the unit is clean and the default
// measurement gives the default results again.
TEST_P(CrystalModelFaults, RaiseTheFirstFault) {
  // The results are discarded, as only the error counts. The checks that follow depend on this
  // fault having been raised and handled first.
  EXPECT_EQ(ErrorOf([] { ComputeCrystalParameters(GetParam().in); }), GetParam().error);
  EXPECT_EQ(FloatControlWord(), StartupFloatControl);
  EXPECT_EQ(FloatStatus(), 0u);
  const TCrystalResults r = ComputeCrystalParameters(kDefaults);
  EXPECT_EQ(Digits15(r.Ld), "10.0965727045986");
  EXPECT_EQ(Digits15(r.Fo), "8861.73815068832");
}

constexpr const char* kZeroDivide = "EZeroDivide: Floating point division by zero";
constexpr const char* kInvalidOp = "EInvalidOp: Invalid floating point operation";
constexpr const char* kOverflow = "EOverflow: Floating point overflow";

// DenominatorExactlyZero has loads 64 + 17 = 81 and 32 + 17 = 49, so 7000² · 81 equals 9000² · 49.
// In RatioTooLarge F2²/F1² is 9, above the load ratio of about 5.66; Cq falls below -CLoad1, and
// the square root gets a negative argument. LoadExactlyZero has 2 - 2 = 0 as its first load, which
// makes CSer 0/0. In the LdUnderflows cases Ld becomes zero when stored as a double, and the
// division for Fo then fails.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CrystalModelFaults,
    ::testing::Values(
        Failing{"C2Zero", {22, 0, 220, 6.3, 8862.729, 8867.343}, kZeroDivide},
        Failing{"C3Zero", {22, 360, 0, 6.3, 8862.729, 8867.343}, kZeroDivide},
        Failing{"ReciprocalsCancel", {22, 360, -360, 6.3, 8862.729, 8867.343}, kZeroDivide},
        Failing{"C1Zero", {0, 360, 220, 6.3, 8862.729, 8867.343}, kZeroDivide},
        Failing{"EqualFrequencies", {22, 360, 220, 6.3, 8862.729, 8862.729}, kZeroDivide},
        Failing{"ZeroFrequencies", {22, 360, 220, 6.3, 0, 0}, kInvalidOp},
        Failing{"DenominatorExactlyZero", {64, 128, 128, 17, 7000, 9000}, kZeroDivide},
        Failing{"F1Zero", {22, 360, 220, 6.3, 0, 8867.343}, kZeroDivide},
        Failing{"LoadExactlyZero", {22, 4, 4, -2, 8862.729, 8867.343}, kInvalidOp},
        Failing{"RatioTooLarge", {22, 360, 220, 6.3, 1000, 3000}, kInvalidOp},
        Failing{"LdBeyondDouble", {22, 360, 220, 6.3, 8862.729e-160, 8867.343e-160}, kOverflow},
        Failing{"LdUnderflowsF1", {22, 360, 220, 6.3, 1e200, 8867.343}, kZeroDivide},
        Failing{"LdUnderflowsBoth", {22, 360, 220, 6.3, 8862.729e165, 8867.343e165}, kZeroDivide},
        // Two faults in one input set: the earlier step wins.
        Failing{"C2ZeroBeforeZeroFrequencies", {22, 0, 220, 6.3, 0, 0}, kZeroDivide},
        Failing{"C1ZeroBeforeZeroLoad", {0, 4, 4, -2, 8862.729, 8867.343}, kZeroDivide},
        Failing{"ZeroFrequenciesBeforeRatio", {22, 4, 4, -2, 0, 0}, kInvalidOp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo
