#include <cstdint>
#include <limits>
#include <string>

#include "TestSupport.h"
#include "calc/text/NumberText.h"

namespace ldfo {
namespace {

struct Formatted {
  const char* name;
  double value;  // the double nearest to the decimal written
  const char* four;
  const char* seven;
};

class GeneralNumberTextTable : public CalcTest, public ::testing::WithParamInterface<Formatted> {};

TEST_P(GeneralNumberTextTable, AtFourAndSevenDigits) {
  const Extended v = fp::Widen(GetParam().value);
  EXPECT_EQ(GeneralNumberText(v, 4), GetParam().four);
  EXPECT_EQ(GeneralNumberText(v, 7), GetParam().seven);
}

// The widening and the digits in one step give what the two steps give: the text, and the
// conditions left in the status (a subnormal's denormal operand, the precision of the digits).
TEST_P(GeneralNumberTextTable, WidenedInOneStepAsInTwo) {
  for (const int digits : {4, 7}) {
    ClearFloatStatus();
    const std::string twoSteps = GeneralNumberText(fp::Widen(GetParam().value), digits);
    const unsigned twoStepsStatus = FloatStatus();
    ClearFloatStatus();
    std::string oneStep = "<";
    AppendWidenedNumberText(oneStep, GetParam().value, digits);
    EXPECT_EQ(oneStep, "<" + twoSteps) << digits << " digits";
    EXPECT_EQ(FloatStatus(), twoStepsStatus) << digits << " digits";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Comma, GeneralNumberTextTable,
    ::testing::Values(
        Formatted{"DefaultLd", 10.0965727045986, "10,1", "10,09657"},
        Formatted{"DefaultFo", 8861.73815068832, "8862", "8861,738"},
        Formatted{"Positive", 12345.6, "1,235E4", "12345,6"},
        Formatted{"Negative", -12345.6, "-1,235E4", "-12345,6"},
        // Just below the tie in binary, but its 18-digit form reaches the tie and rounds up.
        Formatted{"TieReachedAt18Digits", 0.0000012345, "1,235E-6", "1,2345E-6"},
        // Further below the tie: the 18-digit form stays below it.
        Formatted{"TieMissedAt18Digits", 0.00012345, "0,0001234", "0,00012345"},
        Formatted{"SmallFixed", 0.000123456, "0,0001235", "0,000123456"},
        Formatted{"SmallestFixed", 0.0001, "0,0001", "0,0001"},
        Formatted{"LargestScientificBelowOne", 0.00001, "1E-5", "1E-5"},
        Formatted{"RoundsUpIntoFixed", 0.000099999, "0,0001", "9,9999E-5"},
        Formatted{"Half", 0.5, "0,5", "0,5"}, Formatted{"MinusHalf", -0.5, "-0,5", "-0,5"},
        Formatted{"Zero", 0.0, "0", "0"}, Formatted{"NegativeZero", -0.0, "0", "0"},
        Formatted{"TrailingIntegerZeros", 1200, "1200", "1200"},
        Formatted{"RoundsDown", 9999.4, "9999", "9999,4"},
        Formatted{"RoundsUpToTenThousand", 9999.5, "1E4", "9999,5"},
        Formatted{"TenThousand", 10000, "1E4", "10000"},
        Formatted{"SevenDigits", 1234567, "1,235E6", "1234567"},
        Formatted{"CarryOutOfFirstDigit", 9999999.5, "1E7", "1E7"},
        Formatted{"EightDigits", 12345678, "1,235E7", "1,234568E7"},
        Formatted{"ExactTieRoundsUp", 10.125, "10,13", "10,125"},
        Formatted{"BinaryFraction", 1.0078125, "1,008", "1,007813"},
        Formatted{"LargePower", 1E100, "1E100", "1E100"},
        Formatted{"SmallScientific", 1.5E-10, "1,5E-10", "1,5E-10"},
        // 2^-877 and 2^-681 start binades where the first estimate of the decimal exponent is
        // one too high; the digits must still start with a non-zero digit.
        Formatted{"TwoToMinus877", 0x1p-877, "9,924E-265", "9,924161E-265"},
        Formatted{"TwoToMinus681", 0x1p-681, "9,967E-206", "9,967195E-206"},
        Formatted{"LargestDouble", std::numeric_limits<double>::max(), "1,798E308", "1,797693E308"},
        Formatted{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "4,941E-324",
                  "4,940656E-324"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AtPrecision {
  const char* name;
  double value;
  int precision;
  const char* text;
};

class GeneralNumberTextPrecision : public CalcTest,
                                   public ::testing::WithParamInterface<AtPrecision> {};

TEST_P(GeneralNumberTextPrecision, IsBroughtIntoTwoToEighteen) {
  EXPECT_EQ(GeneralNumberText(fp::Widen(GetParam().value), GetParam().precision), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Comma, GeneralNumberTextPrecision,
    ::testing::Values(AtPrecision{"One", 10.0965727045986, 1, "10"},
                      AtPrecision{"Zero", 10.0965727045986, 0, "10"},
                      AtPrecision{"Negative", 10.0965727045986, -5, "10"},
                      AtPrecision{"Two", 10.0965727045986, 2, "10"},
                      AtPrecision{"Eighteen", 0.1, 18, "0,100000000000000006"},
                      AtPrecision{"Nineteen", 0.1, 19, "0,100000000000000006"},
                      AtPrecision{"Huge", 0.1, 1000, "0,100000000000000006"},
                      AtPrecision{"EighteenAtTheTie", 0.0000012345, 18, "1,2345E-6"},
                      AtPrecision{"EighteenFixedLimit", 123456789012345678.0, 18,
                                  "123456789012345680"},
                      AtPrecision{"ScientificAboveEighteen", 1e18, 18, "1E18"}),
    [](const auto& info) { return std::string(info.param.name); });

class GeneralNumberTextSpecial : public CalcTest {};

TEST_F(GeneralNumberTextSpecial, InfinityAndNotANumber) {
  const Extended inf = MakeExtended(0x7FFF, kIntegerBit);
  const Extended nan = MakeExtended(0xFFFF, 0xC000000000000000ULL);
  EXPECT_EQ(GeneralNumberText(inf, 7), "INF");
  EXPECT_EQ(GeneralNumberText(Negate(inf), 7), "-INF");
  EXPECT_EQ(GeneralNumberText(nan, 7), "NAN");
  EXPECT_EQ(GeneralNumberText(Magnitude(nan), 7), "NAN");
}

TEST_F(GeneralNumberTextSpecial, ExtendedRangeEnds) {
  // The largest finite extended value and the smallest subnormal one.
  EXPECT_EQ(GeneralNumberText(MakeExtended(0x7FFE, ~0ULL), 7), "1,189731E4932");
  EXPECT_EQ(GeneralNumberText(MakeExtended(0x0000, 1), 7), "3,6452E-4951");
}

TEST_F(GeneralNumberTextSpecial, FollowsTheSeparator) {
  SetDecimalSeparator(U'.');
  EXPECT_EQ(GeneralNumberText(fp::Widen(8861.73815068832), 7), "8861.738");
  SetDecimalSeparator(U'\u066B');
  EXPECT_EQ(GeneralNumberText(fp::Widen(0.5), 4),
            "0\xD9\xAB"
            "5");
}

// A widening that faults does so before any digit is formed, in one step as in two: a signalling
// NaN under the startup word, a subnormal where the denormal operand is unmasked; and a digit
// operation that faults (an inexact block where precision is unmasked) leaves no text either.
TEST_F(GeneralNumberTextSpecial, WideningFaultsComeFirst) {
  const double signalling = std::numeric_limits<double>::signaling_NaN();
  const double subnormal = std::numeric_limits<double>::denorm_min();
  struct Case {
    double value;
    std::uint16_t control;
  };
  for (const Case c : {Case{signalling, StartupFloatControl},
                       Case{-subnormal, std::uint16_t(StartupFloatControl & ~kDenormalFlag)},
                       Case{0.1, std::uint16_t(StartupFloatControl & ~kPrecisionFlag)}}) {
    SetFloatControlWord(c.control);
    const std::string twoSteps = ErrorOf([&] { GeneralNumberText(fp::Widen(c.value), 7); });
    SetFloatControlWord(c.control);
    std::string text;
    const std::string oneStep = ErrorOf([&] { AppendWidenedNumberText(text, c.value, 7); });
    EXPECT_NE(twoSteps, "");
    EXPECT_EQ(oneStep, twoSteps);
    EXPECT_EQ(text, "");
  }
}

TEST_F(GeneralNumberTextSpecial, DecimalFormOfTheDefaultLd) {
  const DecimalForm f = MakeDecimalForm(fp::Widen(10.0965727045986), 4);
  EXPECT_EQ(f.exponent, 2);
  EXPECT_FALSE(f.negative);
  EXPECT_EQ(f.Digits(), "101");  // 10.10 with its trailing zero dropped
  const DecimalForm negZero = MakeDecimalForm(MakeExtended(0x8000, 0), 7);
  EXPECT_EQ(negZero.Digits(), "");
  EXPECT_FALSE(negZero.negative);
}

}  // namespace
}  // namespace ldfo
