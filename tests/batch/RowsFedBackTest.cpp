// A rows file fed back in (to recompute with other digits, another fixture, or after a cell
// was corrected) has its result columns recomputed where they stand, never added a second time:
// the file keeps its width however often it goes round.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

const std::string kMeasured =
    "id,F1,F2\nA,8862.729,8867.343\nB,8862.739,8867.353\nC,8862.7195,8867.3335\nD,x,1\n";

struct FedBackCase {
  const char* name;
  std::vector<std::string> first, second;  // the two runs' options
};

void PrintTo(const FedBackCase& c, std::ostream* os) { *os << c.name; }

class FedBack : public testing::TestWithParam<FedBackCase> {};

// The second run's output equals a first run with its options on the measurements alone.
TEST_P(FedBack, RecomputesInPlace) {
  const ProgramResult once = RunProgram(GetParam().first, kMeasured);
  ASSERT_EQ(once.exitCode, 65) << once.err;
  const ProgramResult twice = RunProgram(GetParam().second, once.out);
  EXPECT_EQ(twice.exitCode, 65) << twice.err;
  const ProgramResult direct = RunProgram(GetParam().second, kMeasured);
  const auto records = ParseCsv(twice.out);
  const auto expected = ParseCsv(direct.out);
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The columns the second run does not write are the first run's, kept as input.
    ASSERT_GE(records[i].size(), expected[i].size()) << twice.out;
    EXPECT_EQ(std::vector<std::string>(records[i].begin(), records[i].begin() + expected[i].size()),
              expected[i])
        << twice.out;
  }
  // As wide as the wider of the two runs alone: no column twice.
  EXPECT_EQ(records[0].size(), std::max(ParseCsv(once.out)[0].size(), expected[0].size()))
      << twice.out;
}

const std::vector<std::string> kMatch = {"--set-size", "2", "--tolerance", "100"};

std::vector<std::string> Matched(std::vector<std::string> more = {}) {
  std::vector<std::string> args = kMatch;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FedBack,
    testing::Values(FedBackCase{"SameOptions", {}, {}},
                    FedBackCase{"OtherDigits", {}, {"--digits", "window"}},
                    FedBackCase{"OtherFixture", {}, {"--Cs", "5.1"}},
                    FedBackCase{"MatchedTwice", Matched(), Matched()},
                    FedBackCase{"MatchedThenOtherTolerance",
                                Matched(),
                                {"--set-size", "3", "--tolerance", "200"}},
                    FedBackCase{"StreamedThenMatched", {}, Matched()},
                    // The offset and the set of the first run stay as the input's cells.
                    FedBackCase{"MatchedThenStreamed", Matched(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The result columns anywhere, in any case: each recomputed in its place, the user's columns
// around them kept; a stale error cleared once the row computes.
TEST(FedBack, ResultColumnsWhereverTheyStand) {
  const ProgramResult result = RunProgram({},
                                          "error,id,LD_MH,F1, Fo_kHz ,note,F2,cq_ff\n"
                                          "old message,A,1,8862.729,2,n,8867.343,3\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "error,id,LD_MH,F1, Fo_kHz ,note,F2,cq_ff,warning\n"
            ",A,10.0966,8862.729,8861.738151,n,8867.343,31.9469,\n");
}

TEST(FedBack, HeldColumnsInPlaceInEitherOrder) {
  const ProgramResult result = RunProgram(
      Matched(), "set,id,F1,F2,Fo_offset_Hz\n9,A,8862.729,8867.343,x\n7,B,8862.739,8867.353,y\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto records = ParseCsv(result.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"set", "id", "F1", "F2", "Fo_offset_Hz", "Ld_mH",
                                                  "Fo_kHz", "Cq_fF", "error", "warning"}));
  EXPECT_EQ(records[1][0], "1");
  EXPECT_EQ(records[2][0], "1");
  EXPECT_EQ(records[1][4], "-5");
  EXPECT_EQ(records[2][4], "5");
}

}  // namespace
}  // namespace ldfo::batch::test
