#include <array>
#include <string>

#include "TestSupport.h"
#include "calc/Calculate.h"

namespace ldfo {
namespace {

using Texts = std::array<std::string, 6>;
const Texts kDefaultTexts{"22", "360", "220", "6,3", "8862,729", "8867,343"};

Texts With(std::size_t field, std::string text, Texts base = kDefaultTexts) {
  base[field] = std::move(text);
  return base;
}

std::string CalculateTexts(const Texts& t) { return Calculate(t[0], t[1], t[2], t[3], t[4], t[5]); }

struct Case {
  const char* name;
  Texts texts;
  std::string outcome;  // the result text, or "<kind>: <message>"
};

class CalculateTable : public CalcTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CalculateTable, GivesTheResultTextOrTheFirstError) {
  std::string outcome;
  const std::string error = ErrorOf([&] { outcome = CalculateTexts(GetParam().texts); });
  EXPECT_EQ(error.empty() ? outcome : error, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Comma, CalculateTable,
    ::testing::Values(
        // "\r" line breaks only; the letters are UTF-8 Cyrillic: "Lкв", "мГн", "кГц".
        Case{"Defaults", kDefaultTexts,
             "\rL\xD0\xBA\xD0\xB2 =10,1 \xD0\xBC\xD0\x93\xD0\xBD;\rFo =8861,738 "
             "\xD0\xBA\xD0\x93\xD1\x86;"},
        Case{"Crystal1843kHz", With(5, "1843,406", With(4, "1843,105")),
             "\rLкв =744,4 мГн;\rFo =1843,04 кГц;"},
        Case{"SwappedFrequencies", With(5, "8862,729", With(4, "8867,343")),
             "\rLкв =-10,1 мГн;\rFo =8868,333 кГц;"},
        Case{"NotANumber", With(0, "abc"),
             "EConvertError: 'abc' is not a valid floating point value"},
        Case{"FirstWrongInputWins", With(2, "x", With(0, "")),
             "EConvertError: '' is not a valid floating point value"},
        Case{"LastInputWrong", With(5, " 8867.343 "),
             "EConvertError: ' 8867.343 ' is not a valid floating point value"},
        Case{"EqualFrequencies", With(5, "8862,729"),
             "EZeroDivide: Floating point division by zero"},
        Case{"ZeroFrequencies", With(5, "0", With(4, "0")),
             "EInvalidOp: Invalid floating point operation"},
        Case{"BeyondDoubleRange", With(3, "1E400"), "EOverflow: Floating point overflow"},
        // The overflowing store of C1 ends the command before C2 is looked at.
        Case{"OverflowBeforeLaterConversion", With(1, "abc", With(0, "1E400")),
             "EOverflow: Floating point overflow"},
        Case{"ConversionBeforeArithmetic", With(4, "x", With(1, "0")),
             "EConvertError: 'x' is not a valid floating point value"},
        // Below the double range an input becomes zero without notice: Cs = 0.
        Case{"BelowDoubleRange", With(3, "1E-400"), "\rLкв =14,07 мГн;\rFo =8861,985 кГц;"},
        Case{"NoStrayCapacitance", With(3, "0"), "\rLкв =14,07 мГн;\rFo =8861,985 кГц;"},
        Case{"SpacesAndExponents", With(3, " 63E-1 ", With(0, "+2,2e1")),
             "\rLкв =10,1 мГн;\rFo =8861,738 кГц;"}),
    [](const auto& info) { return std::string(info.param.name); });

class CalculateCommand : public CalcTest {};

TEST_F(CalculateCommand, FullStopSeparatorRejectsTheCommaDefaults) {
  SetDecimalSeparator(U'.');
  EXPECT_EQ(ErrorOf([] { CalculateTexts(kDefaultTexts); }),
            "EConvertError: '6,3' is not a valid floating point value");
  EXPECT_EQ(CalculateTexts({"22", "360", "220", "6.3", "8862.729", "8867.343"}),
            "\rLкв =10.1 мГн;\rFo =8861.738 кГц;");
}

TEST_F(CalculateCommand, RepeatsAndRecoversFromEveryFault) {
  const std::string first = CalculateTexts(kDefaultTexts);
  for (const Texts& bad :
       {With(5, "8862,729"), With(0, "abc"), With(3, "1E400"), With(5, "0", With(4, "0"))}) {
    EXPECT_NE(ErrorOf([&] { CalculateTexts(bad); }), "");
    EXPECT_EQ(FloatControlWord(), StartupFloatControl);
    EXPECT_EQ(CalculateTexts(kDefaultTexts), first);
  }
}

}  // namespace
}  // namespace ldfo

namespace ldfo {
namespace {

// A fault condition left in the processor by other code (here: a masked invalid operation whose
// status nobody cleared) must cost at most a replay of the next step, never a wrong error.
TEST_F(CalculateCommand, StaleConditionsDoNotBecomeFaults) {
  const std::string expected = CalculateTexts(kDefaultTexts);
  SetFloatControlWord(MaskedFloatControl);
  const Extended zero{};
  fp::Divide(zero, zero);
  fp::Divide(MakeExtended(0x3FFF, kIntegerBit), zero);
  SetFloatControlWord(StartupFloatControl);
  EXPECT_EQ(CalculateTexts(kDefaultTexts), expected);
  EXPECT_EQ(ErrorOf([] { CalculateTexts(With(5, "8862,729")); }),
            "EZeroDivide: Floating point division by zero");
}

}  // namespace
}  // namespace ldfo
