// Ids where the batch is held: an id on two lines is a data error when sets are matched (nothing
// is matched then) and a warning otherwise; a blank id is a warning and the crystal is called
// "line N" wherever it is named; the sets file has one row per member, so that ids with spaces
// or none at all never run into each other.

#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

// Four crystals within a few hertz, whatever their ids.
std::string Batch(const std::vector<std::string>& ids) {
  const char* const rows[] = {",8862.729,8867.343\n", ",8862.730,8867.344\n",
                              ",8862.731,8867.345\n", ",8862.732,8867.346\n"};
  std::string csv = "id,F1,F2\n";
  for (std::size_t i = 0; i < ids.size(); ++i) csv += ids[i] + rows[i % 4];
  return csv;
}

struct HeldRun {
  ProgramResult result;
  std::vector<std::vector<std::string>> rows, sets;
};

HeldRun WithSets(const std::string& input, int setSize = 2) {
  const ScratchDirectory dir;
  HeldRun run;
  run.result = RunProgram({"--set-size", std::to_string(setSize), "--tolerance", "10", "--sets-out",
                           (dir / "sets.csv").string()},
                          input);
  run.rows = ParseCsv(run.result.out);
  run.sets = ParseCsv(ReadFile(dir / "sets.csv"));
  return run;
}

// Columns: id, F1, F2, Ld_mH, Fo_kHz, Cq_fF, error, warning, Fo_offset_Hz, set.
constexpr std::size_t kWarning = 7, kSet = 9;

TEST(DuplicateIds, WithMatchingAreADataErrorAndNothingIsMatched) {
  const HeldRun run = WithSets(Batch({"X37", "X01", "X42", "X01"}));
  EXPECT_EQ(run.result.exitCode, 65) << run.result.err;
  EXPECT_NE(run.result.err.find("ldfo-batch: <stdin>: id 'X01' is on lines 3 and 5\n"),
            std::string::npos)
      << run.result.err;
  EXPECT_NE(run.result.err.find("nothing is matched"), std::string::npos);
  // Every row is written, in no set; the sets file has its header alone.
  ASSERT_EQ(run.rows.size(), 5u);
  for (std::size_t i = 1; i < run.rows.size(); ++i) EXPECT_EQ(run.rows[i][kSet], "");
  EXPECT_EQ(run.rows[2][kWarning], "the id is on lines 3 and 5");
  EXPECT_EQ(run.rows[4][kWarning], "the id is on lines 3 and 5");
  EXPECT_EQ(run.rows[1][kWarning], "");
  EXPECT_EQ(run.sets.size(), 1u);
  EXPECT_NE(run.result.err.find("no sets of 2 within 10 Hz matched"), std::string::npos)
      << run.result.err;
}

// Every duplicated id is named, with all its lines; ids that differ only by the blanks a
// spreadsheet leaves around them are the same id.
TEST(DuplicateIds, EveryOneIsNamedWithItsLines) {
  const HeldRun run = WithSets(Batch({"A", "B", "A ", "B", " A", "C"}));
  EXPECT_EQ(run.result.exitCode, 65);
  EXPECT_NE(run.result.err.find("id 'A' is on lines 2, 4 and 6\n"), std::string::npos)
      << run.result.err;
  EXPECT_NE(run.result.err.find("id 'B' is on lines 3 and 5\n"), std::string::npos)
      << run.result.err;
  EXPECT_EQ(run.result.err.find("'C'"), std::string::npos);
}

// An id of megabytes is named by its first characters: one short line on standard error.
TEST(DuplicateIds, LongIdIsCutInTheDiagnostic) {
  const std::string id(1'000'000, 'Q');
  const HeldRun run = WithSets(Batch({id, "B", id, "C"}));
  EXPECT_EQ(run.result.exitCode, 65);
  EXPECT_NE(
      run.result.err.find("id '" + std::string(80, 'Q') + "\xE2\x80\xA6' is on lines 2 and 4\n"),
      std::string::npos)
      << run.result.err.substr(0, 400);
  EXPECT_LT(run.result.err.size(), 1000u);
}

// Without matching the picture still holds the batch: the same finding is a warning.
TEST(DuplicateIds, WithoutMatchingAreAWarning) {
  const ScratchDirectory dir;
  const ProgramResult result =
      RunProgram({"--plot", (dir / "p.svg").string()}, Batch({"X37", "X01", "X42", "X01"}));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("ldfo-batch: <stdin>: warning: id 'X01' is on lines 3 and 5\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("1 warning"), std::string::npos) << result.err;
  EXPECT_EQ(ParseCsv(result.out)[4][kWarning], "the id is on lines 3 and 5");
}

TEST(BlankIds, AreAWarningAndCalledByTheirLine) {
  const HeldRun run = WithSets(Batch({"X37", "", "  ", "X42"}));
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_NE(run.result.err.find("<stdin>:3: warning: the id is blank: the crystal is called "
                                "line 3\n"),
            std::string::npos)
      << run.result.err;
  EXPECT_NE(run.result.err.find("<stdin>:4: warning: the id is blank: the crystal is called "
                                "line 4\n"),
            std::string::npos);
  // The rows keep their cells as they were; the sets name the crystals by their lines.
  ASSERT_EQ(run.rows.size(), 5u);
  EXPECT_EQ(run.rows[3][0], "  ");
  EXPECT_EQ(run.rows[2][kWarning], "the id is blank: the crystal is called line 3");
  ASSERT_EQ(run.sets.size(), 5u);
  std::vector<std::string> names;
  for (std::size_t i = 1; i < run.sets.size(); ++i) names.push_back(run.sets[i][1]);
  EXPECT_EQ(names, (std::vector<std::string>{"X37", "line 3", "line 4", "X42"}));
}

// Blank ids are not one id twice.
TEST(BlankIds, AreNoDuplicates) {
  const HeldRun run = WithSets(Batch({"", "", "", ""}));
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  EXPECT_EQ(run.sets.size(), 5u);
}

// Ids with spaces, delimiters and quotes: one member per row, each id a cell of its own.
TEST(SetsFile, OneRowPerMemberKeepsEveryIdWhole) {
  const HeldRun run = WithSets(Batch({"Xtal 5", "\"X, 12\"", "Xtal 9", "\"say \"\"A\"\"\""}), 4);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
  ASSERT_EQ(run.sets.size(), 5u);
  EXPECT_EQ(run.sets[0], (std::vector<std::string>{"set", "id", "Fo_kHz", "Fo_from_set_mean_Hz",
                                                   "Ld_mH", "Cq_fF", "line"}));
  const std::vector<std::vector<std::string>> expected = {
      {"1", "Xtal 5", "8861.738151", "-1.5", "10.0966", "31.9469", "2"},
      {"1", "X, 12", "8861.739151", "-0.5", "10.0966", "31.9469", "3"},
      {"1", "Xtal 9", "8861.740151", "0.5", "10.0966", "31.9469", "4"},
      {"1", "say \"A\"", "8861.741151", "1.5", "10.0966", "31.9469", "5"}};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.sets[i + 1], expected[i]);
}

}  // namespace
}  // namespace ldfo::batch::test
