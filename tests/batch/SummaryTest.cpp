// The summary at the end of a run, on standard error (off with -q): what was read, computed,
// failed and skipped, the warnings, and with matching the sets and what became of every crystal.

#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

// Ten crystals in three groups, a failed row, one of another type, and a line a spreadsheet
// left below them.
const std::string kBatch =
    "id,F1,F2\n"
    "a,8862.729,8867.343\nb,8862.732,8867.346\nc,8862.734,8867.348\n"
    "d,8862.749,8867.363\ne,8862.751,8867.365\n"
    "f,8862.829,8867.443\n"
    "g,8862.929,8867.543\nh,8862.933,8867.547\ni,8862.935,8867.549\nj,8862.938,8867.552\n"
    "bad,x,8867.343\n"
    "odd,8862.730,8867.030\n"
    ",,\n";

struct SummaryCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::vector<std::string> lines;  // the summary's lines, the last of standard error
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class Summary : public testing::TestWithParam<SummaryCase> {};

TEST_P(Summary, EndsTheRun) {
  const ProgramResult result = RunProgram(GetParam().args, GetParam().input);
  std::string expected;
  for (const std::string& line : GetParam().lines)
    expected += "ldfo-batch: <stdin>: " + line + "\n";
  ASSERT_GE(result.err.size(), expected.size()) << result.err;
  EXPECT_EQ(result.err.substr(result.err.size() - expected.size()), expected) << result.err;
}

const std::string kRead = "12 crystals read: 11 computed, 1 failed (line 12); 1 line skipped; ";

INSTANTIATE_TEST_SUITE_P(
    Runs, Summary,
    testing::Values(
        SummaryCase{"Streamed", {}, kBatch, {kRead + "0 warnings"}},
        SummaryCase{"Matched",
                    {"--set-size", "2", "--tolerance", "10"},
                    kBatch,
                    {kRead + "1 warning",
                     "4 sets of 2 within 10 Hz: 8 crystals used, 0 left out by the Ld filter, 3 "
                     "unmatched"}},
        SummaryCase{"LdFilterNamesWhomItLeftOut",
                    {"--set-size", "3", "--tolerance", "10", "--ld-tolerance", "1"},
                    kBatch,
                    {kRead + "1 warning",
                     "2 sets of 3 within 10 Hz: 6 crystals used, 1 left out by the Ld filter "
                     "(odd), 4 unmatched"}},
        SummaryCase{"NoSet",
                    {"--set-size", "4", "--tolerance", "0.5"},
                    kBatch,
                    {kRead + "1 warning",
                     "no set of 4 within 0.5 Hz: 0 crystals used, 0 left out by the Ld filter, "
                     "11 unmatched"}},
        SummaryCase{"FailedLinesCut",
                    {},
                    "F1,F2\n" +
                        [] {
                          std::string rows;
                          for (int i = 0; i < 12; ++i) rows += "x,1\n";
                          return rows;
                        }(),
                    {"12 crystals read: 0 computed, 12 failed (lines 2, 3, 4, 5, 6, 7, 8, 9, 10, "
                     "11 and 2 more); 0 lines skipped; 0 warnings"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Summary, QuietSaysNothingButTheRows) {
  const ProgramResult result = RunProgram({"-q", "--set-size", "2", "--tolerance", "10"},
                                          "id,F1,F2\na,8862.729,8867.343\nb,8862.732,8867.346\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
}

#ifndef _WIN32  // Windows has no device that is always full.
// The summary comes after the outputs are in place, and a run that stops with an error has none.
TEST(Summary, NoneAfterAnError) {
  const ProgramResult result = RunProgram({"-o", "/dev/full"}, "F1,F2\n8862.729,8867.343\n");
  EXPECT_EQ(result.exitCode, 74);
  EXPECT_EQ(result.err.find("crystal"), std::string::npos) << result.err;
}
#endif

}  // namespace
}  // namespace ldfo::batch::test
