// Results the window would show but no crystal has: Ld or Cq not positive (F1 and F2 swapped),
// and, where the batch is held, an Ld far from the batch's median (a misread cell, a crystal of
// another type). The digits stay the window's; a warning column and a line on standard error say
// what looks wrong, and such a crystal with Ld or Cq not positive is in no set.

#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

// Columns: id, F1, F2, note, Ld_mH, Fo_kHz, Cq_fF, error, warning (Fo_offset_Hz, set).
constexpr std::size_t kLd = 4, kFo = 5, kCq = 6, kWarning = 8, kSet = 10;

const std::string kSwappedWarning = "F2 is not above F1: are F1 and F2 swapped?";

TEST(NotPositive, SwappedFrequenciesKeepTheWindowsDigitsAndAreWarned) {
  const ProgramResult result =
      RunProgram({"--digits", "window"}, "id,F1,F2,note\nQ1,8867.343,8862.729,swapped\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto rows = ParseCsv(result.out);
  ASSERT_EQ(rows.size(), 2u);
  // The window's own digits for these texts.
  EXPECT_EQ(rows[1][kLd], "-10.1");
  EXPECT_EQ(rows[1][kFo], "8868.333");
  EXPECT_EQ(rows[1][kCq], "-31.9");
  EXPECT_EQ(rows[1][kWarning], kSwappedWarning);
  EXPECT_NE(result.err.find("ldfo-batch: <stdin>:2: warning: " + kSwappedWarning + "\n"),
            std::string::npos)
      << result.err;
}

// Another way to a negative Ld and Cq with F2 above F1: a capacitor typed negative.
TEST(NotPositive, OtherCausesAreWarnedInOtherWords) {
  const ProgramResult result = RunProgram({}, "F1,F2,C1\n8862.729,8867.343,-22\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto rows = ParseCsv(result.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][3], "-17.7075");
  EXPECT_EQ(rows[1][7], "Ld or Cq is not positive: are the capacitors and the frequencies right?")
      << result.out;
}

// A good crystal is never warned.
TEST(NotPositive, GoodCrystalHasNoWarning) {
  const ProgramResult result = RunProgram({}, "F1,F2\n8862.729,8867.343\n");
  EXPECT_EQ(ParseCsv(result.out)[1][6], "");
  EXPECT_EQ(result.err.find("warning:"), std::string::npos) << result.err;
}

// A batch of five alike and one of another kind: in a held batch the odd Ld is warned of, by how
// far it lies from the median.
std::string Batch(const std::string& odd) {
  return "id,F1,F2,note\n"
         "A,8862.729,8867.343,\nB,8862.730,8867.344,\nC,8862.731,8867.345,\n"
         "D,8862.732,8867.346,\nE,8862.733,8867.347,\n" +
         odd;
}

struct LdCase {
  const char* name;
  std::vector<std::string> args;
  std::string odd;      // the sixth row
  std::string warning;  // its warning column
  bool inASet;
};

void PrintTo(const LdCase& c, std::ostream* os) { *os << c.name; }

class LdFarFromMedian : public testing::TestWithParam<LdCase> {};

TEST_P(LdFarFromMedian, IsWarned) {
  const ScratchDirectory dir;
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--plot", (dir / "p.svg").string()});
  const ProgramResult result = RunProgram(args, Batch(GetParam().odd));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto rows = ParseCsv(result.out);
  ASSERT_EQ(rows.size(), 7u);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(rows[i][kWarning], "") << rows[i][0];
  EXPECT_EQ(rows[6][kWarning], GetParam().warning);
  if (!GetParam().warning.empty()) {
    EXPECT_NE(result.err.find("<stdin>:7: warning: " + GetParam().warning + "\n"),
              std::string::npos)
        << result.err;
  }
  EXPECT_EQ(!rows[6][kSet].empty(), GetParam().inASet) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Batches, LdFarFromMedian,
    testing::Values(
        // F2 - F1 of 4.614 kHz for the five; 4.4 kHz gives an Ld 4.9 % higher, 4.3 kHz 7.3 %,
        // 4.2 kHz 9.9 %.
        LdCase{"WithinFivePercent", {}, "F,8862.729,8867.129,\n", "", false},
        LdCase{"BeyondFivePercent",
               {},
               "F,8862.729,8867.029,\n",
               "Ld lies 7.3 % from the batch's median 10.0966 mH: a misread cell, or a crystal "
               "of another type?",
               false},
        LdCase{"FilterNarrowsTheWarning",
               {"--ld-tolerance", "2"},
               "F,8862.729,8867.129,\n",
               "Ld lies 4.86 % from the batch's median 10.0966 mH: a misread cell, or a crystal "
               "of another type?",
               false},
        // With matching the filter's crystal is named as left out; without a filter the warned
        // crystal may still be matched.
        LdCase{"LeftOutByTheFilter",
               {"--set-size", "2", "--tolerance", "10", "--ld-tolerance", "2"},
               "F,8862.7335,8867.1335,\n",
               "Ld lies 4.86 % from the batch's median 10.0966 mH: left out of the sets by the "
               "Ld filter",
               false},
        LdCase{"WarnedButMatched",
               {"--set-size", "2", "--tolerance", "1000"},
               "F,8862.7335,8866.9335,\n",
               "Ld lies 9.86 % from the batch's median 10.0966 mH: a misread cell, or a crystal "
               "of another type?",
               true},
        // An unquoted decimal comma in a "," file with a spare column: the cells shift, F2
        // reads "8867", and the row computes to an Ld far off.
        LdCase{"ShiftedByADecimalComma",
               {},
               "F,8862.729,8867,343\n",
               "Ld lies 8.03 % from the batch's median 10.0966 mH: a misread cell, or a crystal "
               "of another type?",
               false}),
    [](const auto& info) { return std::string(info.param.name); });

// A crystal whose Ld and Cq are not positive is in no set, however close its Fo, and the
// medians are taken without it.
TEST(NotPositive, IsInNoSet) {
  const ScratchDirectory dir;
  const ProgramResult result = RunProgram(
      {"--set-size", "2", "--tolerance", "1000000000", "--sets-out", (dir / "s.csv").string()},
      "id,F1,F2,note\nA,8862.729,8867.343,\nS,8867.343,8862.729,\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto rows = ParseCsv(result.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2][kSet], "");
  EXPECT_EQ(rows[2][kWarning], kSwappedWarning);
  EXPECT_EQ(rows[1][kSet - 1], "0") << "the median Fo is A's alone";
  EXPECT_EQ(ParseCsv(ReadFile(dir / "s.csv")).size(), 1u);
  EXPECT_NE(result.err.find("1 with Ld or Cq not positive"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace ldfo::batch::test
