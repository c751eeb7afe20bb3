// What a run says when something is wrong, once and usefully: a failed row by its line and its
// column (the error column keeping the window's message), one hint when the other decimal symbol
// would have read every row, and the options' errors in plain words.

#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

// One run of the program whose second data row fails while its first computes. The diagnostic is
// given without the program's prefix and the closing newline, which the test adds.
struct RowErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string diagnostic;  // the row's line on standard error
  std::string error;       // its error column
};

// GoogleTest finds this overload through the type's namespace and prints the case's name when a
// test fails, instead of the raw bytes of the struct.
void PrintTo(const RowErrorCase& c, std::ostream* os) { *os << c.name; }

class RowError : public testing::TestWithParam<RowErrorCase> {};

TEST_P(RowError, NamesLineAndColumn) {
  const ProgramResult result = RunProgram(GetParam().args, GetParam().input);
  // One failing row is enough for 65, although the row before it is computed.
  EXPECT_EQ(result.exitCode, 65);
  // The newline is part of the text looked for, so a message with anything added after the
  // expected words does not match.
  EXPECT_NE(result.err.find("ldfo-batch: " + GetParam().diagnostic + "\n"), std::string::npos)
      << result.err;
  const auto rows = ParseCsv(result.out);
  // The header, the good row and the failing row: a row that fails is still written, so its error
  // text can be looked up in rows[2].
  ASSERT_EQ(rows.size(), 3u);
  // Counted from the end because the cases are free to have other input columns. The error stands
  // just before the warning, which is last here since no option in these cases adds the offset and
  // set columns.
  EXPECT_EQ(rows[2][rows[2].size() - 2], GetParam().error);
}

const std::string kGoodRow = "8862.729,8867.343,22,360,220,6.3\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, RowError,
    testing::Values(
        RowErrorCase{"EmptyCapacitor",
                     {},
                     "F1,F2,C1,C2,C3,Cs\n" + kGoodRow + "8862.729,8867.343,22,360,,6.3\n",
                     "<stdin>:3: column C3: '' is not a valid floating point value.",
                     "'' is not a valid floating point value."},
        // The first wrong text in the core's reading order, C1 ... Cs before F1 and F2.
        RowErrorCase{"FirstInReadingOrder",
                     {},
                     "F1,F2,C1,C2,C3,Cs\n" + kGoodRow + "x,8867.343,22,y,220,6.3\n",
                     "<stdin>:3: column C2: 'y' is not a valid floating point value.",
                     "'y' is not a valid floating point value."},
        RowErrorCase{"BeyondTheDoubleRange",
                     {},
                     "F1,F2,C1,C2,C3,Cs\n" + kGoodRow + "1E400,8867.343,22,360,220,6.3\n",
                     "<stdin>:3: column F1: Floating point overflow.",
                     "Floating point overflow."},
        // The column under the header's own name, its unit included.
        RowErrorCase{"ColumnInAUnit",
                     {},
                     "F1 (MHz),F2,C1,C2,C3,Cs\n8.862729,8867.343,22,360,220,6.3\n"
                     "8.86x,8867.343,22,360,220,6.3\n",
                     "<stdin>:3: column F1 (MHz): '8.86x' is not a valid floating point value.",
                     "'8.86x' is not a valid floating point value."},
        // An error of the arithmetic belongs to no column.
        RowErrorCase{"Arithmetic",
                     {},
                     "F1,F2,C1,C2,C3,Cs\n" + kGoodRow + "8862.729,8862.729,22,360,220,6.3\n",
                     "<stdin>:3: Floating point division by zero.",
                     "Floating point division by zero."}),
    [](const auto& info) { return std::string(info.param.name); });

// The words both directions of the hint share. The test searches for them to prove a hint absent
// or unrepeated, and the cases build their full expected texts on them.
const std::string kHint = "every row failed on a number written with";

struct HintCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string hint;  // "" for none
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class DecimalHint : public testing::TestWithParam<HintCase> {};

// Each input has at least one failing row, so the exit code is 65 with or without a hint.
TEST_P(DecimalHint, IsGivenOnceWhereItHelps) {
  const ProgramResult result = RunProgram(GetParam().args, GetParam().input);
  EXPECT_EQ(result.exitCode, 65);
  const std::size_t at = result.err.find(kHint);
  if (GetParam().hint.empty()) {
    EXPECT_EQ(at, std::string::npos) << result.err;
  } else {
    // The hint is about the whole input, so no line number follows the input's name, unlike a
    // row's diagnostic.
    EXPECT_NE(result.err.find("ldfo-batch: <stdin>: " + GetParam().hint + "\n"), std::string::npos)
        << result.err;
    // Searching from one past the first match finds a second copy if there is one. Should the hint
    // be missing, at + 1 wraps to 0 and this search finds nothing either, so only the check above
    // fails.
    EXPECT_EQ(result.err.find(kHint, at + 1), std::string::npos) << "said once";
  }
}

// In the first case row C's F1, 8862, has no decimal symbol and reads either way; its F2 still
// fails, so the row counts towards the hint. The last three cases expect silence: one row computes
// as the file stands, one holds an x that no decimal symbol would make a number, and one reads
// well but has F1 equal to F2.
INSTANTIATE_TEST_SUITE_P(
    Files, DecimalHint,
    testing::Values(
        // An English export with ";": points where the ";" file leads to expect commas.
        HintCase{"PointsInASemicolonFile",
                 {},
                 "id;F1;F2\nA;8862.545;8867.343\nB;8862.5;8867.3\nC;8862;8867.343\n",
                 kHint + " '.' as the decimal symbol, where ',' was expected: run again with "
                         "--decimal ."},
        HintCase{"CommasUnderTheDecimalOption",
                 {"--decimal", "."},
                 "id;F1;F2\nA;8862,545;8867,343\n",
                 kHint + " ',' as the decimal symbol, where '.' was expected: run again with "
                         "--decimal ,"},
        HintCase{"OneRowComputed", {}, "id;F1;F2\nA;8862.545;8867.343\nB;8862,729;8867,343\n", ""},
        HintCase{"NotNumbersEither", {}, "id;F1;F2\nA;8862.545;8867.343\nB;x;8867,343\n", ""},
        HintCase{"ArithmeticFailure", {}, "id;F1;F2\nA;8862,729;8862,729\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  std::string diagnostic;  // the first line of standard error
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class OptionWords : public testing::TestWithParam<OptionCase> {};

// The input is a row that computes, so the exit code 64 can only come from the options.
TEST_P(OptionWords, ArePlain) {
  const ProgramResult result = RunProgram(GetParam().args, "F1,F2\n8862.729,8867.343\n");
  EXPECT_EQ(result.exitCode, 64);
  // Only the first line is compared, newline included; whatever follows it is left open. With no
  // newline at all, npos + 1 is 0, the substring is empty and the comparison fails.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1),
            "ldfo-batch: " + GetParam().diagnostic + "\n");
}

// A valid pair of matching options, so that in the cases built on it the added option is the one
// at fault.
const std::vector<std::string> kMatch = {"--set-size", "4", "--tolerance", "30"};

// Appends to a copy, leaving kMatch the same for each case.
std::vector<std::string> With(std::vector<std::string> more) {
  std::vector<std::string> args = kMatch;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Cases about the set size or the tolerance spell out both options themselves, since With would
// give the option twice. The bounds differ: the messages put a tolerance wrong below 0, but an Ld
// tolerance wrong at 0 already. 15 is the first size past the upper limit of 14. 1e-999 is a
// well-formed number too small for a double, so it is told apart from text such as 30Hz.
// ColumnTwice shows that keys match in any case: f1 collides with F1 and is reported as F1.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionWords,
    testing::Values(OptionCase{"SetsZero", With({"--sets", "0"}),
                               "--sets: '0' is not a whole number of at least 1"},
                    OptionCase{"SetsFraction", With({"--sets", "1.5"}),
                               "--sets: '1.5' is not a whole number of at least 1"},
                    OptionCase{"ToleranceWithAUnit",
                               {"--set-size", "4", "--tolerance", "30Hz"},
                               "--tolerance: '30Hz' is not a number"},
                    OptionCase{"ToleranceNegative",
                               {"--set-size", "4", "--tolerance", "-1"},
                               "--tolerance: '-1' is below 0"},
                    OptionCase{"ToleranceTiny",
                               {"--set-size", "4", "--tolerance", "1e-999"},
                               "--tolerance: '1e-999' is too small"},
                    OptionCase{"SetSizeTooLarge",
                               {"--set-size", "15", "--tolerance", "30"},
                               "--set-size: '15' is not a whole number from 2 to 14"},
                    OptionCase{"SetSizeNotANumber",
                               {"--set-size", "four", "--tolerance", "30"},
                               "--set-size: 'four' is not a whole number from 2 to 14"},
                    OptionCase{"LdToleranceZero", With({"--ld-tolerance", "0"}),
                               "--ld-tolerance: '0' is not above 0"},
                    OptionCase{"LdTolerancePercentSign", With({"--ld-tolerance", "2%"}),
                               "--ld-tolerance: '2%' is not a number"},
                    OptionCase{"ColumnWithoutName",
                               {"--column", "F1"},
                               "--column: 'F1' is not KEY=NAME, such as F1=f_closed"},
                    OptionCase{
                        "ColumnNotRead",
                        {"--column", "Fo=x"},
                        "--column: 'Fo' is none of the columns read: id, C1, C2, C3, Cs, F1, F2"},
                    OptionCase{"ColumnTwice",
                               {"--column", "F1=a", "--column", "f1=b"},
                               "--column: F1 is named twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// --ld-tolerance sets the warning's threshold wherever the batch is held, the picture alone too.
TEST(OptionWords, LdToleranceWithThePictureAlone) {
  const ScratchDirectory dir;
  // No set size or tolerance is given, so --plot alone has to make --ld-tolerance acceptable; a
  // usage error would exit with 64.
  const ProgramResult result = RunProgram(
      {"--ld-tolerance", "2", "--plot", (dir / "p.svg").string()}, "F1,F2\n8862.729,8867.343\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

}  // namespace
}  // namespace ldfo::batch::test
