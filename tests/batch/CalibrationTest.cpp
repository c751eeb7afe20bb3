// --ppm through the program: 0 changes no digit of any result, even at 18 digits; another value
// scales the crystal as a counter running P ppm fast makes it: every frequency by 1/(1 + P/10^6),
// so Fo by that, Ld by its inverse square, and Cq (a ratio of the frequencies) not at all.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BatchProgram.h"
#include "calc/CalculateCases.h"

namespace ldfo::batch::test {
namespace {

std::string TableFile() {
  std::string input = "C1;C2;C3;Cs;F1;F2\n";
  for (const CalculateCase& c : CalculateCases()) {
    const Texts& t = c.texts;
    input += t[0] + ";" + t[1] + ";" + t[2] + ";" + t[3] + ";" + t[4] + ";" + t[5] + "\n";
  }
  return input;
}

TEST(Calibration, ZeroPpmChangesNoDigit) {
  const ProgramResult plain = RunProgram({"--digits", "18,18"}, TableFile());
  for (const char* zero : {"0", "-0", "0.000", "0e5"}) {
    const ProgramResult calibrated = RunProgram({"--digits", "18,18", "--ppm", zero}, TableFile());
    EXPECT_EQ(calibrated.out, plain.out) << zero;
    EXPECT_EQ(calibrated.exitCode, plain.exitCode);
  }
}

struct ScalingCase {
  const char* ppm;
  double p;
};

class Scaling : public testing::TestWithParam<ScalingCase> {};

TEST_P(Scaling, IsThatOfAFastCounter) {
  const std::string input =
      "F1,F2\n8862.729,8867.343\n1843.105,1843.406\n4000.215,4001.389\n20001.573,20009.725\n";
  const auto plain = ParseCsv(RunProgram({"--digits", "18,18"}, input).out);
  const ProgramResult run = RunProgram({"--digits", "18,18", "--ppm", GetParam().ppm}, input);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto calibrated = ParseCsv(run.out);
  ASSERT_EQ(calibrated.size(), plain.size());
  const double k = 1 + GetParam().p * 1e-6;
  for (std::size_t i = 1; i < plain.size(); ++i) {
    // Columns: F1, F2, Ld_mH, Fo_kHz, Cq_fF, error. The model loses some digits of Cq to the
    // difference F2² - F1², hence the looser bound there.
    EXPECT_NEAR(Number(calibrated[i][3]) / Number(plain[i][3]), 1 / k, 1e-14);
    EXPECT_NEAR(Number(calibrated[i][2]) / Number(plain[i][2]), k * k, 1e-12);
    EXPECT_NEAR(Number(calibrated[i][4]) / Number(plain[i][4]), 1.0, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Counters, Scaling,
                         testing::Values(ScalingCase{"100", 100}, ScalingCase{"-50", -50},
                                         ScalingCase{"2.5", 2.5}, ScalingCase{"-0.125", -0.125}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The counter's error is in the frequencies alone: a capacitor read from a column is not
// corrected, so a column holding a value gives the digits of the fixture's option with it.
struct CapacitorCase {
  const char* column;
  const char* value;
};

void PrintTo(const CapacitorCase& c, std::ostream* os) { *os << c.column << " " << c.value; }

class CorrectionOfFrequenciesOnly : public testing::TestWithParam<CapacitorCase> {};

TEST_P(CorrectionOfFrequenciesOnly, LeavesACapacitorColumnAsTheOption) {
  const std::string column = GetParam().column;
  const std::string value = GetParam().value;
  const ProgramResult fromColumn =
      RunProgram({"--digits", "18,18", "--ppm", "100"},
                 column + ",F1,F2\n" + value + ",8862.729,8867.343\n");
  const ProgramResult fromOption =
      RunProgram({"--digits", "18,18", "--ppm", "100", "--" + column, value},
                 "F1,F2\n8862.729,8867.343\n");
  ASSERT_EQ(fromColumn.exitCode, 0) << fromColumn.err;
  ASSERT_EQ(fromOption.exitCode, 0) << fromOption.err;
  const auto columnRows = ParseCsv(fromColumn.out);
  const auto optionRows = ParseCsv(fromOption.out);
  ASSERT_EQ(columnRows.size(), 2u);
  ASSERT_EQ(optionRows.size(), 2u);
  // Ld, Fo and Cq: the column file's fourth to sixth fields, the option file's third to fifth.
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(columnRows[1][3 + k], optionRows[1][2 + k]) << k;
}

// Values other than the fixture's defaults, so that a column the program ignored would show.
INSTANTIATE_TEST_SUITE_P(Columns, CorrectionOfFrequenciesOnly,
                         testing::Values(CapacitorCase{"C1", "27"}, CapacitorCase{"C2", "330"},
                                         CapacitorCase{"C3", "250"}, CapacitorCase{"Cs", "5.1"}),
                         [](const auto& info) { return std::string(info.param.column); });

}  // namespace
}  // namespace ldfo::batch::test
