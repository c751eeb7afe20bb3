// The README's worked example: the sample batch under docs/examples gives, today, exactly the
// rows and the sets committed beside it, and a few of its figures are those worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(LDFO_SOURCE_DIR) / "docs/examples";

TEST(DocsExample, GivesTheCommittedRowsAndSets) {
  const ScratchDirectory dir;
  const ProgramResult result =
      RunProgram({"--set-size", "4", "--tolerance", "30", "--ld-tolerance", "2", "--sets-out",
                  (dir / "sets.csv").string(), "-o", (dir / "out.csv").string(),
                  (kExamples / "crystals.csv").string()});
  EXPECT_EQ(result.exitCode, 65);  // two rows of the sample fail on purpose
  EXPECT_EQ(ReadFile(dir / "out.csv"), ReadFile(kExamples / "crystals-out.csv"));
  EXPECT_EQ(ReadFile(dir / "sets.csv"), ReadFile(kExamples / "sets.csv"));
}

// A few figures of the example worked out by hand, beside the files the program made: the
// oscillator's formula evaluated in 40-digit decimal arithmetic with the default fixture
// (C1 22 pF, C2 360 pF, C3 220 pF, Cs 6.3 pF), the medians and the spreads from those values.
// Cells are found by their columns' names, so that columns the rows file gains do not matter.
class DocsFigures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const ScratchDirectory dir;
    RunProgram({"--set-size", "4", "--tolerance", "30", "--ld-tolerance", "2", "--sets-out",
                (dir / "sets.csv").string(), "-o", (dir / "out.csv").string(),
                (kExamples / "crystals.csv").string()});
    rows_ = ParseCsv(ReadFile(dir / "out.csv"));
  }

  // The cell of the crystal's row under the column of that name.
  static std::string Cell(const std::string& id, const std::string& column) {
    if (rows_.empty()) return "<no rows>";
    const auto& header = rows_[0];
    const auto at = std::find(header.begin(), header.end(), column);
    if (at == header.end()) return "<no column " + column + ">";
    for (const auto& row : rows_) {
      const auto k = static_cast<std::size_t>(at - header.begin());
      if (!row.empty() && row[0] == id) return k < row.size() ? row[k] : "<short row>";
    }
    return "<no row " + id + ">";
  }

  static std::vector<std::vector<std::string>> rows_;
};

std::vector<std::vector<std::string>> DocsFigures::rows_;

TEST_F(DocsFigures, OneCrystalByTheFormula) {
  // Q07, F1 8862.734 kHz, F2 8867.353 kHz: CLoad1 = 360·220/580 + 6.3 = 142.852 pF, CLoad2 =
  // 1/(1/22 + 1/360 + 1/220) + 6.3 = 25.2474 pF, Cq = 0.0319815 pF, Ld = 10.0856 mH,
  // Fo = 1/(2π√(Ld·Cq)) = 8861.742077 kHz.
  EXPECT_EQ(Cell("Q07", "Ld_mH"), "10.0856");
  EXPECT_EQ(Cell("Q07", "Fo_kHz"), "8861.742077");
  EXPECT_EQ(Cell("Q07", "Cq_fF"), "31.9815");
}

TEST_F(DocsFigures, OffsetsFromTheMedian) {
  // 22 crystals computed: the median Fo is the mean of the 11th and 12th, Q07's 8861.742077 kHz
  // and Q24's 8861.759936 kHz, 8861.751006 kHz; the two lie 8.92963 Hz either side of it.
  EXPECT_EQ(Cell("Q07", "Fo_offset_Hz"), "-8.92963");
  EXPECT_EQ(Cell("Q24", "Fo_offset_Hz"), "8.92963");
  EXPECT_EQ(Cell("Q06", "Fo_offset_Hz"), "9.79632");
  EXPECT_EQ(Cell("Q13", "Fo_offset_Hz"), "-11.4926");
  EXPECT_EQ(Cell("Q03", "Fo_offset_Hz"), "-135.781");
  EXPECT_EQ(Cell("Q20", "Fo_offset_Hz"), "-106.641");
}

TEST_F(DocsFigures, TwoSetsWithinThirtyHertz) {
  // Set 1 spans Q03 to Q20, 29.1407 Hz; set 2 Q13 to Q06, 21.2889 Hz.
  for (const char* id : {"Q03", "Q18", "Q02", "Q20"}) EXPECT_EQ(Cell(id, "set"), "1") << id;
  for (const char* id : {"Q13", "Q07", "Q24", "Q06"}) EXPECT_EQ(Cell(id, "set"), "2") << id;
  EXPECT_NEAR(Number(Cell("Q20", "Fo_offset_Hz")) - Number(Cell("Q03", "Fo_offset_Hz")), 29.1407,
              1e-3);
  EXPECT_NEAR(Number(Cell("Q06", "Fo_offset_Hz")) - Number(Cell("Q13", "Fo_offset_Hz")), 21.2889,
              1e-3);
}

TEST_F(DocsFigures, OddLdAndFailedRowsInNoSet) {
  // Q09 (its F2 typed by hand) has Ld 10.4641 mH, 3.59 % above the median Ld 10.1010 mH: past
  // the 2 % of --ld-tolerance, so in no set although its Fo, +28.9443 Hz, lies near set 2's.
  EXPECT_EQ(Cell("Q09", "Ld_mH"), "10.4641");
  EXPECT_EQ(Cell("Q09", "Fo_offset_Hz"), "28.9443");
  EXPECT_EQ(Cell("Q09", "set"), "");
  // Q17 has a decimal comma in a "." file, Q21 no F2.
  EXPECT_EQ(Cell("Q17", "error"), "'8862,743' is not a valid floating point value.");
  EXPECT_EQ(Cell("Q21", "error"), "'' is not a valid floating point value.");
  for (const char* id : {"Q17", "Q21"}) {
    EXPECT_EQ(Cell(id, "Fo_kHz"), "") << id;
    EXPECT_EQ(Cell(id, "set"), "") << id;
  }
}

}  // namespace
}  // namespace ldfo::batch::test
