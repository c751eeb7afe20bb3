// What a spreadsheet leaves around the data: lines of nothing but delimiters and blanks are
// skipped and counted, never reported as crystals; an Excel "sep=X" first line sets the
// delimiter; title lines above the header are skipped, the header being the first line that
// names F1 or F2.

#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

const std::string kCommaRows =
    "id,F1,F2,Ld_mH,Fo_kHz,Cq_fF,error,warning\nA,8862.729,8867.343,10.0966,8861.738151,31.9469,,"
    "\n";
const std::string kSemicolonRows =
    "id;F1;F2;Ld_mH;Fo_kHz;Cq_fF;error;warning\nA;8862,729;8867,343;10,0966;8861,738151;31,9469;;"
    "\n";

struct LinesCase {
  const char* name;
  std::string input;
  std::string output;   // standard output, exactly
  std::string skipped;  // the summary's count of lines skipped
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class SpreadsheetLines : public testing::TestWithParam<LinesCase> {};

TEST_P(SpreadsheetLines, AreNoCrystals) {
  const ProgramResult result = RunProgram({}, GetParam().input);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, GetParam().output);
  EXPECT_NE(result.err.find("1 crystal read: 1 computed, 0 failed; " + GetParam().skipped +
                            " skipped; 0 warnings"),
            std::string::npos)
      << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpreadsheetLines,
    testing::Values(
        LinesCase{"Nothing", "id,F1,F2\nA,8862.729,8867.343\n", kCommaRows, "0 lines"},
        LinesCase{"BlankLines", "id,F1,F2\n\nA,8862.729,8867.343\n\r\n\n", kCommaRows, "3 lines"},
        LinesCase{"CommasBelow", "id,F1,F2\nA,8862.729,8867.343\n,,\n,,\n", kCommaRows, "2 lines"},
        LinesCase{"SemicolonsBelow", "id;F1;F2\nA;8862,729;8867,343\n;;\n;;;;;;\n", kSemicolonRows,
                  "2 lines"},
        LinesCase{"SpacesAndTabs", "id,F1,F2\n   \nA,8862.729,8867.343\n\t \n", kCommaRows,
                  "2 lines"},
        LinesCase{"OtherDelimiterOnly", "id,F1,F2\nA,8862.729,8867.343\n;;\n", kCommaRows,
                  "1 line"},
        LinesCase{"QuotedEmptyCells", "id,F1,F2\nA,8862.729,8867.343\n\"\",\"\",\"\"\n", kCommaRows,
                  "1 line"},
        LinesCase{"BlanksAroundDelimiters", "id,F1,F2\n , ,\t\nA,8862.729,8867.343\n", kCommaRows,
                  "1 line"},
        // Excel's first line names the delimiter; the decimal symbol follows from it as usual.
        LinesCase{"ExcelSemicolon", "sep=;\nid;F1;F2\nA;8862,729;8867,343\n", kSemicolonRows,
                  "0 lines"},
        LinesCase{"ExcelComma", "sep=,\nid,F1,F2\nA,8862.729,8867.343\n", kCommaRows, "0 lines"},
        LinesCase{"ExcelTab", "sep=\t\nid\tF1\tF2\nA\t8862.729\t8867.343\n",
                  "id\tF1\tF2\tLd_mH\tFo_kHz\tCq_fF\terror\twarning\nA\t8862.729\t8867.343\t"
                  "10.0966\t8861.738151\t31.9469\t\t\n",
                  "0 lines"},
        // Its delimiter wins over the header's own count: a comma header under "sep=;".
        LinesCase{"ExcelLineDecides", "sep=;\nid,x;F1;F2\nA,1;8862,729;8867,343\n",
                  "id,x;F1;F2;Ld_mH;Fo_kHz;Cq_fF;error;warning\nA,1;8862,729;8867,343;10,0966;"
                  "8861,738151;31,9469;;\n",
                  "0 lines"},
        // A title line holds no delimiter, or the padding of a spreadsheet row; the header's own
        // delimiter is found on the header.
        LinesCase{"TitleLine", "Batch 7, measured 2026-05-01\nid;F1;F2\nA;8862,729;8867,343\n",
                  kSemicolonRows, "1 line"},
        LinesCase{"PaddedTitleAndNote",
                  "Batch 7;;\nFixture B, counter 3;;\n;;\nid;F1;F2\nA;8862,729;8867,343\n",
                  kSemicolonRows, "3 lines"},
        LinesCase{"TitleAfterExcelLine", "sep=;\nBatch 7\nid;F1;F2\nA;8862,729;8867,343\n",
                  kSemicolonRows, "1 line"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sheet whose header names neither F1 nor F2 is reported at its first line, not at the
// eleventh, with that line shown.
TEST(SpreadsheetHeader, NoHeaderAmongTheFirstLinesIsReportedAtTheFirst) {
  std::string input = "Batch 7\nid,Freq1,Freq2\n";
  for (int i = 0; i < 20; ++i) input += "A,8862.729,8867.343\n";
  const ProgramResult result = RunProgram({}, input);
  EXPECT_EQ(result.exitCode, 65);
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(
      result.err.starts_with("ldfo-batch: <stdin>:1: the header has no columns F1 and "
                             "F2 (kHz), which every row needs; the header read: "
                             "'Batch 7'"))
      << result.err;
}

// The header is looked for among the first lines only: a header below ten title lines is not
// taken, and the run says so at once instead of reading the file.
TEST(SpreadsheetHeader, TenTitleLinesAtMost) {
  std::string titles;
  for (int i = 0; i < 10; ++i) titles += "title " + std::to_string(i) + "\n";
  EXPECT_EQ(RunProgram({}, titles + "id,F1,F2\nA,8862.729,8867.343\n").exitCode, 0);
  EXPECT_EQ(RunProgram({}, titles + "one more\nid,F1,F2\nA,8862.729,8867.343\n").exitCode, 65);
}

TEST(SpreadsheetHeader, ExcelLineWithADelimiterNotRead) {
  const ProgramResult result = RunProgram({}, "sep=|\nid|F1|F2\nA|1|2\n");
  EXPECT_EQ(result.exitCode, 65);
  EXPECT_EQ(result.err,
            "ldfo-batch: <stdin>:1: 'sep=|' names the delimiter '|', which is none of ',', ';' "
            "and tab\n");
}

// Empty lines between crystals keep the crystals' own line numbers in every diagnostic.
TEST(SpreadsheetHeader, LineNumbersCountTheSkippedLines) {
  const ProgramResult result =
      RunProgram({}, "Batch 7\n\nid,F1,F2\n,,\nA,8862.729,8867.343\n;;\nB,x,8867.343\n");
  EXPECT_EQ(result.exitCode, 65);
  EXPECT_NE(result.err.find("<stdin>:7: column F1: 'x' is not a valid floating point value."),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("2 crystals read: 1 computed, 1 failed (line 7); 4 lines skipped"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace ldfo::batch::test
