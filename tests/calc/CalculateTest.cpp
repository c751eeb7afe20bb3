/*
 * Runs the Calculate command from six input texts to its result text or error message. The shared
 * table of cases goes through one parameterized test under the comma separator, and the fixture
 * tests add what a single call cannot show: another separator, repeated calls after faults, and
 * stale processor state. Errors are turned into text by ErrorOf, so results and faults can be
 * compared as strings.
 */
#include <array>
#include <string>

#include "CalculateCases.h"
#include "TestSupport.h"
#include "calc/Calculate.h"

namespace ldfo {
namespace {

std::string CalculateTexts(const Texts& t) { return Calculate(t[0], t[1], t[2], t[3], t[4], t[5]); }

using Case = CalculateCase;

class CalculateTable : public CalcTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CalculateTable, GivesTheResultTextOrTheFirstError) {
  std::string outcome;
  // An error leaves outcome empty, and a completed call leaves error empty, so the comparison
  // below picks whichever text was produced.
  const std::string error = ErrorOf([&] { outcome = CalculateTexts(GetParam().texts); });
  EXPECT_EQ(error.empty() ? outcome : error, GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(Comma, CalculateTable, ::testing::ValuesIn(CalculateCases()),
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
  // The four inputs cause, in order, a division by zero, a failed conversion, an overflow and an
  // invalid operation; after each the defaults must give the first result again.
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
  // The divisions above must run while the conditions are masked, otherwise they would throw here.
  // Going back to the start-up word afterwards unmasks them with their status still set.
  SetFloatControlWord(StartupFloatControl);
  EXPECT_EQ(CalculateTexts(kDefaultTexts), expected);
  EXPECT_EQ(ErrorOf([] { CalculateTexts(With(5, "8862,729")); }),
            "EZeroDivide: Floating point division by zero");
}

}  // namespace
}  // namespace ldfo
