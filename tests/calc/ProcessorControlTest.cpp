// Calculate under a processor control word that other code in the process left behind: the same
// digits and the same first fault as under the program's own, and that code's word back after.
#include <cstdint>
#include <string>
#include <vector>

#include "CalculateCases.h"
#include "ForeignControls.h"
#include "TestSupport.h"
#include "calc/Calculate.h"

namespace ldfo {
namespace {

// Cases whose text shows the setting: the defaults, a measurement whose two load terms nearly
// cancel (C1 = 64, C2 = C3 = 128, Cs = 17 balance F1 = 7000 against F2 = 9000 exactly), so that
// the last bits of the intermediates reach the displayed digits of Fo and every foreign word
// of ForeignControls.h changes them, and one case of each error kind.
std::vector<CalculateCase> SettingCases() {
  std::vector<CalculateCase> cases{
      {"NearlyBalancedLoads", {"64", "128", "128", "17", "7000", "8999,999999997"},
       "\rLкв =0,006382 мГн;\rFo =0,00909253 кГц;"}};
  for (const CalculateCase& c : CalculateCases()) {
    for (const char* name : {"Defaults", "NotANumber", "EqualFrequencies", "ZeroFrequencies",
                             "BeyondDoubleRange", "BelowDoubleRange"}) {
      if (std::string(c.name) == name) cases.push_back(c);
    }
  }
  return cases;
}

struct Setting {
  ForeignControl control;
  CalculateCase calculation;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.control.name << "/" << s.calculation.name; }

std::vector<Setting> Settings() {
  std::vector<Setting> settings;
  for (const ForeignControl& control : kForeignControls) {
    for (const CalculateCase& c : SettingCases()) settings.push_back({control, c});
  }
  return settings;
}

class ForeignProcessorControl : public CalcTest, public ::testing::WithParamInterface<Setting> {
 protected:
  void TearDown() override {
    LoadHardwareControl(kInitialHardwareControl);
    CalcTest::TearDown();
  }
};

TEST_P(ForeignProcessorControl, GivesTheSameTextAndFaultAndPutsTheWordBack) {
  if (!kHasX87) GTEST_SKIP() << "no x87 here";
  const Setting& s = GetParam();
  const Texts& t = s.calculation.texts;
  LoadHardwareControl(s.control.word);
  const std::uint16_t found = HardwareControl();  // as the processor holds it: bit 6 reads as 1
  std::string outcome;
  const std::string error = ErrorOf([&] { outcome = Calculate(t[0], t[1], t[2], t[3], t[4], t[5]); });
  const std::uint16_t after = HardwareControl();
  LoadHardwareControl(kInitialHardwareControl);
  EXPECT_EQ(error.empty() ? outcome : error, s.calculation.outcome);
  EXPECT_EQ(after, found);
  EXPECT_EQ(FloatControlWord(), StartupFloatControl);
}

INSTANTIATE_TEST_SUITE_P(Words, ForeignProcessorControl, ::testing::ValuesIn(Settings()),
                         [](const auto& info) {
                           return std::string(info.param.control.name) + "_" +
                                  info.param.calculation.name;
                         });

// The case that shows the setting gives its text under the program's own word too, so that the
// table above holds the digits of the arithmetic and not of one foreign setting.
class ProgramsOwnProcessorControl : public CalcTest {};

TEST_F(ProgramsOwnProcessorControl, GivesTheNearlyBalancedLoadsText) {
  const CalculateCase c = SettingCases().front();
  const Texts& t = c.texts;
  EXPECT_EQ(Calculate(t[0], t[1], t[2], t[3], t[4], t[5]), c.outcome);
}

}  // namespace
}  // namespace ldfo
