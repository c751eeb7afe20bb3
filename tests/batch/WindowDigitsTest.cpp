// Every case of the Calculate command's own table, run through ldfo-batch with the window's
// digits, gives the result box's digits or the error box's text.

#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"
#include "calc/CalculateCases.h"

namespace ldfo::batch::test {
namespace {

struct Expected {
  std::string ld, fo, error;
};

// The pieces of the window's result text, or its error box's text. Every message of the table
// ends in a letter, so the box adds its full stop to each.
Expected FromWindow(const std::string& outcome) {
  if (outcome.starts_with("\r")) {
    const std::size_t ldStart = outcome.find('=') + 1;
    const std::size_t ldEnd = outcome.find(" мГн");
    const std::size_t foStart = outcome.find("Fo =") + 4;
    const std::size_t foEnd = outcome.find(" кГц");
    return {outcome.substr(ldStart, ldEnd - ldStart), outcome.substr(foStart, foEnd - foStart), ""};
  }
  return {"", "", outcome.substr(outcome.find(": ") + 2) + "."};
}

// A ";"-delimited file reads its numbers with the comma, as the table writes them.
std::string Row(const Texts& t) {
  return t[0] + ";" + t[1] + ";" + t[2] + ";" + t[3] + ";" + t[4] + ";" + t[5] + "\n";
}
const std::string kHeader = "C1;C2;C3;Cs;F1;F2\n";

// Columns of the output: the six inputs, Ld_mH, Fo_kHz, Cq_fF, error, warning.
void ExpectRow(const std::vector<std::string>& row, const Expected& expected) {
  ASSERT_EQ(row.size(), 11u);
  EXPECT_EQ(row[6], expected.ld);
  EXPECT_EQ(row[7], expected.fo);
  EXPECT_EQ(row[9], expected.error);
  EXPECT_EQ(row[8].empty(), !expected.error.empty());
}

class WindowDigits : public testing::TestWithParam<CalculateCase> {};

TEST_P(WindowDigits, GivesTheWindowsDigitsOrMessage) {
  const ProgramResult result = RunProgram({"--digits", "window"}, kHeader + Row(GetParam().texts));
  const Expected expected = FromWindow(GetParam().outcome);
  EXPECT_EQ(result.exitCode, expected.error.empty() ? 0 : 65) << result.err;
  const auto records = ParseCsv(result.out, ';');
  ASSERT_EQ(records.size(), 2u) << result.out;
  ExpectRow(records[1], expected);
}

INSTANTIATE_TEST_SUITE_P(CalculateTable, WindowDigits, testing::ValuesIn(CalculateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// One run over the whole table: a failed row leaves nothing behind for the next one.
TEST(WindowDigitsInOneRun, EveryRowAsIfAlone) {
  std::string input = kHeader;
  for (const CalculateCase& c : CalculateCases()) input += Row(c.texts);
  const ProgramResult result = RunProgram({"--digits", "window"}, input);
  EXPECT_EQ(result.exitCode, 65);
  const auto records = ParseCsv(result.out, ';');
  ASSERT_EQ(records.size(), CalculateCases().size() + 1);
  for (std::size_t i = 0; i < CalculateCases().size(); ++i) {
    SCOPED_TRACE(CalculateCases()[i].name);
    ExpectRow(records[i + 1], FromWindow(CalculateCases()[i].outcome));
  }
}

// With "." as the separator the window rejects its own comma defaults at Cs.
TEST(WindowDigitsInOneRun, FullStopSeparatorRejectsTheCommaDefaults) {
  const ProgramResult result =
      RunProgram({"--digits", "window", "--decimal", "."}, kHeader + Row(kDefaultTexts));
  const auto records = ParseCsv(result.out, ';');
  ASSERT_EQ(records.size(), 2u);
  ExpectRow(records[1], {"", "", "'6,3' is not a valid floating point value."});
}

}  // namespace
}  // namespace ldfo::batch::test
