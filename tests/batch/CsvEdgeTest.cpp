// The CSV the program reads and writes: quotes, delimiters, byte-order mark, line ends, blank
// lines, extra columns, headers, and the sizes from one row to 10^5 through standard input.

#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

// The default fixture's crystal at 6,10 digits, in the results' five columns.
const std::string kResults = "10.0966,8861.738151,31.9469,,";
const std::string kResultNames = "Ld_mH,Fo_kHz,Cq_fF,error,warning";

struct CsvCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string output;  // standard output, exactly
  int exitCode;
};

void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvEdges : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvEdges, WritesExactly) {
  const ProgramResult result = RunProgram(GetParam().args, GetParam().input);
  EXPECT_EQ(result.out, GetParam().output);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvEdges,
    testing::Values(
        CsvCase{"OneRow",
                {},
                "id,F1,F2\nA,8862.729,8867.343\n",
                "id,F1,F2," + kResultNames + "\nA,8862.729,8867.343," + kResults + "\n",
                0},
        CsvCase{"HeaderOnly", {}, "id,F1,F2\n", "id,F1,F2," + kResultNames + "\n", 0},
        CsvCase{"NoFinalLineBreak",
                {},
                "F1,F2\n8862.729,8867.343",
                "F1,F2," + kResultNames + "\n8862.729,8867.343," + kResults + "\n",
                0},
        // The id keeps its quotes' content: a delimiter, a doubled quote, a line break.
        CsvCase{"QuotedId",
                {},
                "id,F1,F2\n\"X, \"\"7\"\"\nsecond line\",8862.729,8867.343\n",
                "id,F1,F2," + kResultNames + "\n\"X, \"\"7\"\"\nsecond line\",8862.729,8867.343," +
                    kResults + "\n",
                0},
        // A carriage return inside a field goes out quoted, or a reader would end the line there.
        CsvCase{"QuotedIdWithCarriageReturn",
                {},
                "id,F1,F2\n\"A\rB\",8862.729,8867.343\n",
                "id,F1,F2," + kResultNames + "\n\"A\rB\",8862.729,8867.343," + kResults + "\n",
                0},
        CsvCase{"QuotedNumbers",
                {},
                "F1,F2\n\"8862.729\",\"8867.343\"\n",
                "F1,F2," + kResultNames + "\n8862.729,8867.343," + kResults + "\n",
                0},
        CsvCase{"ByteOrderMark",
                {},
                "\xEF\xBB\xBFid,F1,F2\nA,8862.729,8867.343\n",
                "id,F1,F2," + kResultNames + "\nA,8862.729,8867.343," + kResults + "\n",
                0},
        CsvCase{"CrLf",
                {},
                "id,F1,F2\r\nA,8862.729,8867.343\r\n",
                "id,F1,F2," + kResultNames + "\nA,8862.729,8867.343," + kResults + "\n",
                0},
        CsvCase{"BlankLines",
                {},
                "\nid,F1,F2\n\n\r\nA,8862.729,8867.343\n\n",
                "id,F1,F2," + kResultNames + "\nA,8862.729,8867.343," + kResults + "\n",
                0},
        // Columns of the user's own stay where they were, however named.
        CsvCase{"ExtraColumnsInPlace",
                {},
                "note,F2,lot,F1,Ld_guess\nok,8867.343,7,8862.729,10\n",
                "note,F2,lot,F1,Ld_guess," + kResultNames + "\nok,8867.343,7,8862.729,10," +
                    kResults + "\n",
                0},
        CsvCase{"NamesIgnoreCaseAndSpaces",
                {},
                " ID ,f1, F2\t\nA,8862.729,8867.343\n",
                " ID ,f1, F2\t," + kResultNames + "\nA,8862.729,8867.343," + kResults + "\n",
                0},
        CsvCase{"MissingRequiredColumn", {}, "id,F1,Fx\nA,8862.729,8867.343\n", "", 65},
        CsvCase{"EmptyInput", {}, "", "", 65},
        CsvCase{"DuplicateColumn", {}, "F1,F2,F1\n1,2,3\n", "", 65},
        // ";" brings the comma as the decimal separator; the output keeps both.
        CsvCase{"SemicolonAndComma",
                {},
                "id;F1;F2\nA;8862,729;8867,343\n",
                "id;F1;F2;Ld_mH;Fo_kHz;Cq_fF;error;warning\nA;8862,729;8867,343;10,0966;"
                "8861,738151;31,9469;;\n",
                0},
        CsvCase{"Tab",
                {},
                "id\tF1\tF2\nA\t8862.729\t8867.343\n",
                "id\tF1\tF2\tLd_mH\tFo_kHz\tCq_fF\terror\twarning\nA\t8862.729\t8867.343\t"
                "10.0966\t8861.738151\t31.9469\t\t\n",
                0},
        // The header's delimiter: "," on a tie with ";" or tab, ";" on a tie with tab; the
        // losing one is an ordinary character of the cells.
        CsvCase{"TieOfCommaAndSemicolon",
                {},
                "F1,F2,a;b;c\n8862.729,8867.343,1;2;3\n",
                "F1,F2,a;b;c," + kResultNames + "\n8862.729,8867.343,1;2;3," + kResults + "\n",
                0},
        CsvCase{"TieOfCommaAndTab",
                {},
                "F1,F2,a\tb\tc\n8862.729,8867.343,1\t2\t3\n",
                "F1,F2,a\tb\tc," + kResultNames + "\n8862.729,8867.343,1\t2\t3," + kResults +
                    "\n",
                0},
        CsvCase{"TieOfSemicolonAndTab",
                {},
                "F1;F2;a\tb\tc\n8862,729;8867,343;1\t2\t3\n",
                "F1;F2;a\tb\tc;Ld_mH;Fo_kHz;Cq_fF;error;warning\n8862,729;8867,343;1\t2\t3;"
                "10,0966;8861,738151;31,9469;;\n",
                0},
        // Delimiters inside a quoted header cell are its text and do not count.
        CsvCase{"SemicolonsInAQuotedHeaderCell",
                {},
                "F1,F2,\"a;b;c;d\"\n8862.729,8867.343,x\n",
                "F1,F2,a;b;c;d," + kResultNames + "\n8862.729,8867.343,x," + kResults + "\n",
                0},
        CsvCase{"CommasInAQuotedHeaderCell",
                {},
                "F1;F2;\"a,b,c\"\n8862,729;8867,343;x\n",
                "F1;F2;a,b,c;Ld_mH;Fo_kHz;Cq_fF;error;warning\n8862,729;8867,343;x;10,0966;"
                "8861,738151;31,9469;;\n",
                0},
        CsvCase{"DelimiterOption",
                {"--delimiter", ";", "--decimal", "."},
                "id,x;F1;F2\nA,1;8862.729;8867.343\n",
                "id,x;F1;F2;Ld_mH;Fo_kHz;Cq_fF;error;warning\nA,1;8862.729;8867.343;10.0966;"
                "8861.738151;31.9469;;\n",
                0},
        // A comma decimal under a comma delimiter: the numbers are quoted.
        CsvCase{"OutputDecimalComma",
                {"--output-decimal", ","},
                "F1,F2\n8862.729,8867.343\n",
                "F1,F2," + kResultNames +
                    "\n8862.729,8867.343,\"10,0966\",\"8861,738151\","
                    "\"31,9469\",,\n",
                0},
        CsvCase{"OutputDelimiter",
                {"--output-delimiter", "tab"},
                "F1,F2\n8862.729,8867.343\n",
                "F1\tF2\tLd_mH\tFo_kHz\tCq_fF\terror\twarning\n8862.729\t8867.343\t10.0966\t"
                "8861.738151\t31.9469\t\t\n",
                0},
        // A capacitor column wins over the fixture's option, row by row.
        CsvCase{"CapacitorColumnWins",
                {"--Cs", "0"},
                "Cs,F1,F2\n6.3,8862.729,8867.343\n",
                "Cs,F1,F2," + kResultNames + "\n6.3,8862.729,8867.343," + kResults + "\n",
                0},
        CsvCase{"FixtureOption",
                {"--Cs", "0", "--digits", "window"},
                "F1,F2\n8862.729,8867.343\n",
                "F1,F2," + kResultNames + "\n8862.729,8867.343,14.07,8861.985,22.92,,\n",
                0},
        // A short row's missing cells are empty; a long row fails and keeps the header's width.
        CsvCase{"ShortRow",
                {},
                "id,F1,F2\nA,8862.729\n",
                "id,F1,F2," + kResultNames +
                    "\nA,8862.729,,,,,'' is not a valid floating point value.,\n",
                65},
        // The short row's cells are its own, never those of the row before it.
        CsvCase{"ShortRowAfterAFullOne",
                {},
                "id,F1,F2\nA,8862.729,8867.343\nB,8862.729\n",
                "id,F1,F2," + kResultNames + "\nA,8862.729,8867.343," + kResults +
                    "\nB,8862.729,,,,,'' is not a valid floating point value.,\n",
                65},
        CsvCase{"LongRow",
                {},
                "id,F1,F2\nA,8862.729,8867.343,9\n",
                "id,F1,F2," + kResultNames +
                    "\nA,8862.729,8867.343,,,,The row has 4 fields where the header has 3.,\n",
                65},
        CsvCase{"UnclosedQuote",
                {},
                "id,F1,F2\n\"A,8862.729,8867.343\n",
                "id,F1,F2," + kResultNames +
                    "\n\"A,8862.729,8867.343\n\",,,,,,The input ends inside a quoted field.,\n",
                65},
        // The error column quotes a message that holds the delimiter.
        CsvCase{"ErrorWithDelimiter",
                {},
                "F1,F2\n\"1,5\",2\n",
                "F1,F2," + kResultNames +
                    "\n\"1,5\",2,,,,\"'1,5' is not a valid floating point "
                    "value.\",\n",
                65}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row keeps its place: a failed row among computed ones, in input order.
TEST(CsvRows, PartialFailureKeepsEveryRowInOrder) {
  const ProgramResult result = RunProgram(
      {},
      "id,F1,F2\n1,8862.729,8867.343\n2,x,8867.343\n3,8862.729,8862.729\n4,1843.105,1843.406\n");
  EXPECT_EQ(result.exitCode, 65);
  const auto records = ParseCsv(result.out);
  ASSERT_EQ(records.size(), 5u);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(records[i][0], std::to_string(i));
  EXPECT_EQ(records[2][6], "'x' is not a valid floating point value.");
  EXPECT_EQ(records[3][6], "Floating point division by zero.");
  EXPECT_EQ(records[4][3], "744.355");
  // Each failure named on standard error by its line, and by its column where a text failed.
  EXPECT_NE(result.err.find(
                "ldfo-batch: <stdin>:3: column F1: 'x' is not a valid floating point value."),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("ldfo-batch: <stdin>:4: Floating point division by zero."),
            std::string::npos);
}

// A record longer than the reader's first buffer (1 MiB), however far past it: the record read
// whole, the row after it read as it stands.
class LongRecord : public testing::TestWithParam<std::size_t> {};

TEST_P(LongRecord, IsReadWholeAndTheNextRowKept) {
  const std::string id(GetParam(), 'X');
  const ProgramResult result =
      RunProgram({}, "id,F1,F2\n" + id + ",8862.729,8867.343\nB,1843.105,1843.406\n");
  EXPECT_EQ(result.exitCode, 0) << result.err.substr(0, 200);
  const auto records = ParseCsv(result.out);
  ASSERT_EQ(records.size(), 3u);
  ASSERT_EQ(records[1].size(), 8u);
  EXPECT_TRUE(records[1][0] == id) << "an id of " << records[1][0].size() << " bytes";
  EXPECT_EQ(records[1][4], "8861.738151");
  EXPECT_EQ(records[2], (std::vector<std::string>{"B", "1843.105", "1843.406", "744.355",
                                                  "1843.040375", "10.0182", "", ""}));
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Just inside the first buffer with the header before it, just past it, two and five times it.
INSTANTIATE_TEST_SUITE_P(Sizes, LongRecord,
                         testing::Values(kMiB - 40, kMiB + 1, 2 * kMiB, 5 * kMiB + 3),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

TEST(CsvRows, MissingColumnIsNamedBeforeAnyRow) {
  const ProgramResult result = RunProgram({}, "id,F1\nA,8862.729\n");
  EXPECT_EQ(result.exitCode, 65);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "ldfo-batch: <stdin>:1: the header has no column F2 (kHz), which every row needs; "
            "the header read: 'id,F1'; the columns read are F1 and F2 in kHz, optionally id and "
            "C1, C2, C3, Cs in pF, a unit after the name where it differs ('F1 (MHz)', 'F2_Hz', "
            "'C1 [nF]'); --column F1=NAME names a column outright\n");
}

// 10^5 rows through standard input, streamed through both buffers several times over.
TEST(CsvRows, HundredThousandRowsThroughStandardInput) {
  constexpr int kRows = 100000;
  std::string input = "id,F1,F2\n";
  for (int i = 0; i < kRows; ++i) {
    input += std::to_string(i) + (i % 2 ? ",8862.729,8867.343\n" : ",1843.105,1843.406\n");
  }
  const ProgramResult result = RunProgram({"-"}, input);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto records = ParseCsv(result.out);
  ASSERT_EQ(records.size(), static_cast<std::size_t>(kRows + 1));
  for (int i = 0; i < kRows; ++i) {
    const auto& r = records[i + 1];
    ASSERT_EQ(r.size(), 8u);
    ASSERT_EQ(r[0], std::to_string(i));
    ASSERT_EQ(r[4], i % 2 ? "8861.738151" : "1843.040375");
  }
}

}  // namespace
}  // namespace ldfo::batch::test
