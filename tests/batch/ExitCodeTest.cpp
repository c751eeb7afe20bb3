// The exit status of every way a run ends, and what it says on standard error.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

const std::string kGood = "id,F1,F2\nA,8862.729,8867.343\n";

// One run and its expected ending: the arguments, the text given as input, the exit status, and
// what standard error must hold.
struct ExitCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int exitCode;
  // The empty string is a strict demand for silence, not a way to leave the text unchecked; a
  // non-empty one may match anywhere in standard error, so other lines around it do no harm.
  std::string errorText;  // a part of standard error ("" for none at all)
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ExitCase; a failing case is then reported by its name.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing to the base: it only ties the parameter type to the suite name that TEST_P and the
// instantiation share.
class ExitCodes : public testing::TestWithParam<ExitCase> {};

// Both checks are EXPECT, so a wrong status does not hide a wrong message; standard error is
// printed with a failure because it usually tells why the run ended otherwise.
TEST_P(ExitCodes, EndsWithItsCodeAndSaysWhy) {
  const ProgramResult result = RunProgram(GetParam().args, GetParam().input);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  // Searching for an empty string succeeds in any text, so without this branch the quiet case
  // would pass however much was printed.
  if (GetParam().errorText.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_NE(result.err.find(GetParam().errorText), std::string::npos) << result.err;
  }
}

// The statuses group by cause: 0 for success, 64 for bad usage, 65 for bad data, 66 for an input
// that cannot be opened or read, 74 for output that cannot be written. The usage cases are given
// kGood, so that the arguments alone can be the reason for a refusal. Several cases sit just past
// a limit: digits 1 and 19 against the range 2 to 18, and a ppm of exactly -1000000, which must be
// exceeded. Case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, ExitCodes,
    testing::Values(
        // Quiet: nothing at all on standard error; else the summary alone.
        ExitCase{"EveryRowComputed", {"-q"}, kGood, 0, ""},
        ExitCase{"EveryRowComputedSaysSo",
                 {},
                 kGood,
                 0,
                 "ldfo-batch: <stdin>: 1 crystal read: 1 computed, 0 failed; 0 lines skipped; 0 "
                 "warnings\n"},
        ExitCase{"ARowFailed",
                 {},
                 kGood + "B,x,1\n",
                 65,
                 "ldfo-batch: <stdin>:3: column F1: 'x' is not"},
        ExitCase{"MissingColumn", {}, "F1\n1\n", 65, "no column F2"},
        ExitCase{"IdColumnTwice",
                 {},
                 "id,F1,F2,ID\nA,8862.729,8867.343,B\n",
                 65,
                 "ldfo-batch: <stdin>:1: the header names column id twice"},
        ExitCase{"MissingColumns", {}, "id;Fo\n1;2\n", 65, "no columns F1 and F2 (kHz)"},
        ExitCase{"NoInputFile",
                 {"/nonexistent/crystals.csv"},
                 "",
                 66,
                 "ldfo-batch: /nonexistent/crystals.csv: cannot open: No such file or directory"},
        ExitCase{"InputIsADirectory", {"/"}, "", 66, "ldfo-batch: /: cannot read: Is a directory"},
#ifndef _WIN32
        // Windows has no device that is always full.
        ExitCase{"WriteError",
                 {"-o", "/dev/full"},
                 kGood,
                 74,
                 "ldfo-batch: /dev/full: No space left on device"},
#endif
        ExitCase{"NoDirectoryForTheOutput",
                 {"-o", "/nonexistent/out.csv"},
                 kGood,
                 74,
                 "ldfo-batch: /nonexistent/out.csv: cannot create a file beside it"},
        // Bad usage: 64, with a pointer to --help.
        ExitCase{"UnknownOption", {"--frobnicate"}, kGood, 64, "--help"},
        ExitCase{"TwoInputs",
                 {"a.csv", "b.csv"},
                 kGood,
                 64,
                 "ldfo-batch: The following argument was not expected: b.csv"},
        ExitCase{"DigitsTooFew", {"--digits", "1,7"}, kGood, 64, "from 2 to 18"},
        ExitCase{"DigitsTooMany", {"--digits", "6,19"}, kGood, 64, "from 2 to 18"},
        ExitCase{"DigitsNotAPair", {"--digits", "6"}, kGood, 64, "'window' or L,F"},
        ExitCase{"DigitsNotNumbers", {"--digits", "a,b"}, kGood, 64, "'a' is not"},
        ExitCase{"CapacitorNotANumber",
                 {"--C1", "abc"},
                 kGood,
                 64,
                 "--C1: 'abc' is not a valid floating point value."},
        // Command-line numbers are written with a point, whatever the file's separator.
        ExitCase{"CapacitorWithComma",
                 {"--Cs", "6,3"},
                 kGood,
                 64,
                 "--Cs: '6,3' is not a valid floating point value."},
        ExitCase{"CapacitorBeyondDouble",
                 {"--C2", "1E400"},
                 kGood,
                 64,
                 "--C2: Floating point overflow."},
        ExitCase{"PpmNotANumber", {"--ppm", "x"}, kGood, 64, "--ppm: 'x' is not"},
        ExitCase{"PpmAtMinusAMillion",
                 {"--ppm", "-1000000"},
                 kGood,
                 64,
                 "--ppm: '-1000000' is not above -1000000"},
        ExitCase{"BadDelimiter", {"--delimiter", "|"}, kGood, 64, "not one of"},
        ExitCase{"BadDecimal", {"--decimal", ";"}, kGood, 64, "is not '.' or ','"},
        ExitCase{"SetSizeWithoutTolerance",
                 {"--set-size", "4"},
                 kGood,
                 64,
                 "--set-size needs --tolerance"},
        ExitCase{"ToleranceWithoutSetSize",
                 {"--tolerance", "50"},
                 kGood,
                 64,
                 "--tolerance needs --set-size"},
        ExitCase{"SetsWithoutSetSize", {"--sets", "2"}, kGood, 64, "--sets needs --set-size"},
        ExitCase{"LdToleranceWithoutSetSize",
                 {"--ld-tolerance", "2"},
                 kGood,
                 64,
                 "--ld-tolerance needs --set-size"},
        ExitCase{"SetsOutWithoutSetSize",
                 {"--sets-out", "s.csv"},
                 kGood,
                 64,
                 "--sets-out needs --set-size"},
        ExitCase{
            "SetSizeTooLarge", {"--set-size", "15", "--tolerance", "50"}, kGood, 64, "--set-size"},
        ExitCase{
            "SetSizeTooSmall", {"--set-size", "1", "--tolerance", "50"}, kGood, 64, "--set-size"},
        ExitCase{"NegativeTolerance",
                 {"--set-size", "4", "--tolerance", "-1"},
                 kGood,
                 64,
                 "--tolerance"},
        ExitCase{"ZeroSets",
                 {"--set-size", "4", "--tolerance", "5", "--sets", "0"},
                 kGood,
                 64,
                 "--sets"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Windows opens no directory as standard input.
// A read error past the opening: standard input is a directory, which opens but cannot be read.
TEST(ReadError, EndsWith74) {
  // The full run description is needed here because standard input has to be the directory itself;
  // the cases above pass their input as text.
  ProgramRun run;
  run.inputPath = "/";
  const ProgramResult result = RunProgram(run);
  // The same directory named as an argument ends with 66 in InputIsADirectory; as standard input
  // it ends with 74, so the two paths must be kept apart.
  EXPECT_EQ(result.exitCode, 74) << result.err;
  EXPECT_NE(result.err.find("ldfo-batch: <stdin>: Is a directory"), std::string::npos)
      << result.err;
  // Not even a header row may have been written by the time the read fails.
  EXPECT_EQ(result.out, "");
}
#endif

// An option that prints something and ends the run, with a fragment its text must contain.
struct InformationCase {
  const char* option;
  const char* text;  // a part of standard output
};

class Information : public testing::TestWithParam<InformationCase> {};

// These options run without any input, succeed, and keep standard error empty: what the user asked
// for is output, not a diagnostic.
TEST_P(Information, GoesToStandardOutputWithZero) {
  const ProgramResult result = RunProgram({GetParam().option});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find(GetParam().text), std::string::npos) << result.out;
}

// LDFO_VERSION is joined to the text before it as adjacent literals, so the build must define it
// as a quoted string.
INSTANTIATE_TEST_SUITE_P(Options, Information,
                         testing::Values(InformationCase{"--version", "ldfo-batch " LDFO_VERSION},
                                         InformationCase{"--help", "--set-size"},
                                         InformationCase{"-h", "Usage: ldfo-batch"}));

}  // namespace
}  // namespace ldfo::batch::test
