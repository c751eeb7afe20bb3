// Calculate under a processor control word that other code in the process left behind: the same
// digits and the same first fault as under the program's own, and that code's word back after.
#include <cstdint>
#include <string>
#include <vector>

#include "CalculateCases.h"
#include "TestSupport.h"
#include "calc/Calculate.h"

namespace ldfo {
namespace {

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kHasX87 = true;
std::uint16_t HardwareControl() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}
void LoadHardwareControl(std::uint16_t word) { asm volatile("fnclex\n\tfldcw %0" : : "m"(word)); }
#else
constexpr bool kHasX87 = false;
std::uint16_t HardwareControl() { return 0; }
void LoadHardwareControl(std::uint16_t) {}
#endif

// What a process's other code may leave in the x87 control word.
struct ForeignControl {
  const char* name;
  std::uint16_t word;
};

const ForeignControl kForeignControls[] = {
    // A 53-bit significand: the setting of code built with Microsoft's compilers on Windows.
    {"DoublePrecision", 0x027F},
    // A 24-bit significand: Direct3D 9 sets it for its device's thread unless told otherwise.
    {"SinglePrecision", 0x007F},
    {"RoundTowardZero", 0x0F7F},
    {"RoundDown", 0x077F},
    {"RoundUp", 0x0B7F},
    // Invalid operation, division by zero and overflow unmasked in the processor itself, as a
    // plug-in built with another runtime sets it when it loads: a fault would end the process.
    {"FaultsUnmasked", 0x1332},
    // Every condition unmasked: the first inexact result would end the process.
    {"EverythingUnmasked", 0x0340},
};

// Cases whose text shows the setting: the defaults, a measurement whose two load terms nearly
// cancel (C1 = 64, C2 = C3 = 128, Cs = 17 balance F1 = 7000 against F2 = 9000 exactly), so that
// the last bits of the intermediates reach the displayed digits of Fo and every foreign word
// above changes them, and one case of each error kind.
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
    LoadHardwareControl(0x037F);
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
  LoadHardwareControl(0x037F);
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
