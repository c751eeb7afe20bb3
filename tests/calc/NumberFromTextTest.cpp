#include <string>

#include "TestSupport.h"
#include "calc/text/NumberText.h"

namespace ldfo {
namespace {

// Expected values: the extended value the reading must give, worked out with exact rational
// arithmetic (each accumulation and scaling step rounded to 64 bits, ties to even).
struct Reading {
  const char* name;
  std::string text;
  Extended value;
};

constexpr Extended k22 = MakeExtended(0x4003, 0xB000000000000000ULL);
constexpr Extended k6_3 = MakeExtended(0x4001, 0xC99999999999999AULL);
constexpr Extended k63 = MakeExtended(0x4004, 0xFC00000000000000ULL);
constexpr Extended kHalf = MakeExtended(0x3FFE, 0x8000000000000000ULL);
constexpr Extended k5 = MakeExtended(0x4001, 0xA000000000000000ULL);
constexpr Extended k1E5 = MakeExtended(0x400F, 0xC350000000000000ULL);
constexpr Extended kZero = MakeExtended(0x0000, 0);
constexpr Extended kNegZero = MakeExtended(0x8000, 0);

class NumberFromTextTable : public CalcTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(NumberFromTextTable, GivesTheRoundedValue) {
  EXPECT_EQ(NumberFromText(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Comma, NumberFromTextTable,
    ::testing::Values(
        Reading{"Integer", "22", k22}, Reading{"Fraction", "6,3", k6_3},
        Reading{"LeadingSpaces", "   6,3", k6_3}, Reading{"TrailingSpaces", "6,3  ", k6_3},
        Reading{"PlusSign", "+6,3", k6_3}, Reading{"MinusSign", "-6,3", Negate(k6_3)},
        Reading{"SpacesAndSign", "  -6,3 ", Negate(k6_3)}, Reading{"LowerExponent", "6,3e1", k63},
        Reading{"SignedExponent", "6,3E+1", k63}, Reading{"ExponentWithoutDigits", "6,3E", k6_3},
        Reading{"ExponentSignWithoutDigits", "6,3E-", k6_3},
        Reading{"PlusExponentWithoutDigits", "5E+", k5}, Reading{"NoIntegerDigits", ",5", kHalf},
        Reading{"NoFractionDigits", "5,", k5}, Reading{"LoneSeparator", ",", kZero},
        Reading{"MinusZero", "-0", kNegZero}, Reading{"MinusSeparator", "-,", kNegZero},
        Reading{"ExponentLeadingZeros", "1E0005", k1E5}, Reading{"NegativeExponent", "63E-1", k6_3},
        Reading{"ManyLeadingZeros", "0000000000000000000000000000063", k63},
        Reading{"WholeFractionInExponent", "0,063E3", k63},
        // 10^500 lies beyond the double range but inside the extended one.
        Reading{"Exponent500", "1E500", MakeExtended(0x467B, 0xF9B2FF649B8695D7ULL)},
        Reading{"Exponent4932", "1E4932", MakeExtended(0x7FFE, 0xD72CB2A95C7EF6CDULL)},
        Reading{"NearTheTop", "1,189E4932", MakeExtended(0x7FFE, 0xFFD7B4AF4233A1DCULL)},
        Reading{"BelowDoubleRange", "1E-400", MakeExtended(0x3ACE, 0x95FE7E07C91EFAFAULL)},
        Reading{"BelowExtendedRange", "1E-4999", kZero},
        Reading{"NegativeBelowRange", "-1E-4999", kNegZero},
        // The accumulator is exact up to 2^64 - 1 and rounds from the next digit on.
        Reading{"LargestExactAccumulator", "18446744073709551615",
                MakeExtended(0x403E, 0xFFFFFFFFFFFFFFFFULL)},
        Reading{"FirstRoundedAccumulator", "18446744073709551616",
                MakeExtended(0x403F, 0x8000000000000000ULL)},
        Reading{"TwentyNines", "99999999999999999999", MakeExtended(0x4041, 0xAD78EBC5AC620000ULL)},
        Reading{"TwentyThreeDigits", "12345678901234567890123",
                MakeExtended(0x4048, 0xA750AD939D9C5091ULL)},
        Reading{"LongFraction", "3,14159265358979323846264338327950288",
                MakeExtended(0x4000, 0xC90FDAA22168C236ULL)},
        Reading{"SmallFraction", "0,0000012345", MakeExtended(0x3FEB, 0xA5B118D5FE938821ULL)},
        // The model's constants as their decimals: one correctly rounded division each.
        Reading{"TwoPiStandIn", "6,28318530716", MakeExtended(0x4001, 0xC90FDAA21EB79EE8ULL)},
        Reading{"FourPiSquaredStandIn", "39,47841760411130355",
                MakeExtended(0x4004, 0x9DE9E64DEDF47409ULL)}),
    [](const auto& info) { return std::string(info.param.name); });

struct Rejected {
  const char* name;
  std::string text;
};

class NumberFromTextRejects : public CalcTest, public ::testing::WithParamInterface<Rejected> {};

// The message names the text exactly as passed: spaces, control characters, bytes that are not
// UTF-8 and embedded NULs included.
TEST_P(NumberFromTextRejects, WithTheTextInTheMessage) {
  const std::string& text = GetParam().text;
  EXPECT_EQ(ErrorOf([&] { NumberFromText(text); }),
            "EConvertError: '" + text + "' is not a valid floating point value");
}

INSTANTIATE_TEST_SUITE_P(
    Comma, NumberFromTextRejects,
    ::testing::Values(Rejected{"PointUnderCommaSeparator", "6.3"}, Rejected{"Empty", ""},
                      Rejected{"TwoSpaces", "  "}, Rejected{"LonePlus", "+"},
                      Rejected{"LoneMinus", "-"}, Rejected{"ExponentOnly", "E5"},
                      Rejected{"DoubleSign", "--5"}, Rejected{"TrailingSign", "5-"},
                      Rejected{"TwoSeparators", "1,5,0"}, Rejected{"ThousandsSpace", "1 000"},
                      Rejected{"SpaceBeforeExponent", "1 E5"}, Rejected{"SpaceInExponent", "1E 5"},
                      Rejected{"TwoExponentSigns", "1E+-5"}, Rejected{"Hexadecimal", "0x10"},
                      Rejected{"TrailingTab", "6,3\t"}, Rejected{"LeadingTab", "\t6,3"},
                      Rejected{"NoBreakSpace",
                               "\xC2\xA0"
                               "6,3"},
                      Rejected{"FullwidthDigit", "\xEF\xBC\x96"}, Rejected{"InvalidUtf8", "6\xFF"},
                      Rejected{"EmbeddedNul", std::string("6,3\0"
                                                          "1",
                                                          5)},
                      Rejected{"Infinity", "INF"}, Rejected{"NotANumber", "NAN"},
                      Rejected{"ExponentOverflow", "1E4999"},  // beyond the extended range
                      Rejected{"JustAboveExtendedRange", "1,19E4932"},
                      Rejected{"ExponentDigitLeftOver",
                               "1E5000"},  // reading stops at 500, "0" remains
                      Rejected{"SeparatorInExponent", "1E5,0"},
                      Rejected{"PercentPattern", "%s%p%n"}),
    [](const auto& info) { return std::string(info.param.name); });

class NumberFromTextSeparator : public CalcTest {};

TEST_F(NumberFromTextSeparator, OnlyTheCurrentSeparatorIsRecognised) {
  SetDecimalSeparator(U'.');
  EXPECT_EQ(NumberFromText("6.3"), k6_3);
  EXPECT_EQ(ErrorOf([] { NumberFromText("6,3"); }),
            "EConvertError: '6,3' is not a valid floating point value");
}

TEST_F(NumberFromTextSeparator, AMultiByteSeparatorIsOneCharacter) {
  SetDecimalSeparator(U'\u066B');  // ARABIC DECIMAL SEPARATOR, two bytes in UTF-8
  EXPECT_EQ(NumberFromText("6\xD9\xAB"
                           "3"),
            k6_3);
  // Only the first byte of the separator is not enough.
  EXPECT_NE(ErrorOf([] {
              NumberFromText(
                  "6\xD9"
                  "3");
            }),
            "");
  EXPECT_NE(ErrorOf([] { NumberFromText("6,3"); }), "");
}

TEST_F(NumberFromTextSeparator, ImpossibleSeparatorsFallBackToFullStop) {
  for (char32_t bad : {char32_t{0}, char32_t{0xD800}, char32_t{0x110000}}) {
    SetDecimalSeparator(bad);
    EXPECT_EQ(DecimalSeparator(), U'.');
    EXPECT_EQ(NumberFromText("6.3"), k6_3);
  }
}

class NumberFromTextEnvironment : public CalcTest {};

// Whatever the caller's control word, the reading is done masked and the caller's control word
// is back afterwards, on success and on failure; the status is left clear.
TEST_F(NumberFromTextEnvironment, CallersControlWordIsRestored) {
  for (std::uint16_t caller : {StartupFloatControl, std::uint16_t{0x037F}, std::uint16_t{0x1300}}) {
    for (const char* text : {"8862,729", "1E-4999", "1E4999", "abc", "0,1"}) {
      SetFloatControlWord(caller);
      ClearFloatStatus();
      const std::string error = ErrorOf([&] { NumberFromText(text); });
      EXPECT_TRUE(error.empty() || error.starts_with("EConvertError: ")) << text << ": " << error;
      EXPECT_EQ(FloatControlWord(), caller) << text;
      EXPECT_EQ(FloatStatus(), 0u) << text;
    }
  }
}

class NumberFromTextLength : public CalcTest {};

TEST_F(NumberFromTextLength, MegabyteTextsAreReadCompletely) {
  const std::string letters(1 << 20, 'x');
  EXPECT_EQ(ErrorOf([&] { NumberFromText(letters); }),
            "EConvertError: '" + letters + "' is not a valid floating point value");

  // A million fraction digits: the power of ten is far below the extended range.
  std::string tiny = "0," + std::string(1'000'000, '0') + "1";
  EXPECT_EQ(NumberFromText(tiny), kZero);

  // A million integer digits overflow the accumulator.
  const std::string huge(1'000'000, '7');
  EXPECT_NE(ErrorOf([&] { NumberFromText(huge); }), "");

  // Fraction digits count against the exponent: these ask for 10^-5122 and 10^-5200 yet their
  // values, 1e-191 and about 1.1e-4201, lie inside the range.
  EXPECT_EQ(fp::Narrow(NumberFromText("0,1" + std::string(4931, '0') + "E-190")), 1e-191);
  const Extended longFraction = NumberFromText("0," + std::string(1000, '1') + "E-4200");
  EXPECT_EQ(BiasedExponent(longFraction), 0x3FFF - 13956);  // 2^-13956 <= 1.1e-4201 < 2^-13955
  EXPECT_EQ(NumberFromText("0," + std::string(6000, '0') + "1E-4200"), kZero);

  // Leading zeros by the megabyte do not disturb the value.
  EXPECT_EQ(NumberFromText(std::string(1'000'000, '0') + "63"), k63);
}

}  // namespace
}  // namespace ldfo
