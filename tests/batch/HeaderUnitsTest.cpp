// Units in the header and columns named outright: a column in MHz, Hz or nF is read as the very
// number the user would type in kHz or pF, digit for digit; a unit of the wrong kind, or a
// column --column names that the header lacks, stops the run before any row.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BatchProgram.h"
#include "batch/DecimalShift.h"
#include "batch/HeaderName.h"

namespace ldfo::batch::test {
namespace {

// The decimal point moved in the text, as the core's reader finds the number's parts.
struct ShiftCase {
  // Also the suffix of the test's name, so unique within the list and free of spaces and
  // punctuation.
  const char* name;
  std::string text;
  // Positive moves the point to the right, negative to the left: 3 turns MHz into kHz or nF into
  // pF, -3 turns Hz into kHz.
  int places;
  // The one decimal separator accepted in the text, and the one written back: '8,862729' moves to
  // '8862,729' with a comma here, and is no number at all with a point.
  char separator;
  const char* moved;  // nullptr: not a number, left alone
};

void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class DecimalPoint : public testing::TestWithParam<ShiftCase> {};

// The function appends to a string that already has content, and reports by its result whether the
// text was a number.
TEST_P(DecimalPoint, MovesInTheText) {
  // The prefix shows both that earlier content survives an append and that a refused text adds
  // nothing after it.
  std::string out = "kept:";
  const bool moved =
      AppendWithDecimalPointMoved(out, GetParam().text, GetParam().places, GetParam().separator);
  if (GetParam().moved == nullptr) {
    EXPECT_FALSE(moved);
    // A refusal must leave no half-written number behind, as the caller's string may already hold
    // other text.
    EXPECT_EQ(out, "kept:");
  } else {
    EXPECT_TRUE(moved);
    EXPECT_EQ(out, std::string("kept:") + GetParam().moved);
  }
}

// Moving the point in the text avoids the rounding that multiplying a binary double could add.
// Digits that run out are filled with zeros: '8.8' by 3 gives '8800', '5' by -3 gives '0.005'.
// Zeros left in front are dropped, so '0.0088' passes through 0008.8 to '8.8', but '0.000' keeps
// one. Trailing zeros, signs, spaces and the exponent stay: in '8862729E-3' only the part before
// the E changes, giving '8862.729E-3'.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalPoint,
    testing::Values(ShiftCase{"MegahertzToKilohertz", "8.862729", 3, '.', "8862.729"},
                    ShiftCase{"HertzToKilohertz", "8862729", -3, '.', "8862.729"},
                    ShiftCase{"PastTheDigits", "8.8", 3, '.', "8800"},
                    ShiftCase{"LeadingZerosDropped", "0.0088", 3, '.', "8.8"},
                    ShiftCase{"AllZerosKeepOne", "0.000", 3, '.', "0"},
                    ShiftCase{"BeforeTheDigits", "5", -3, '.', "0.005"},
                    ShiftCase{"FractionOnly", ".5", -3, '.', "0.0005"},
                    ShiftCase{"TrailingSeparator", "12.", 3, '.', "12000"},
                    ShiftCase{"TrailingZerosKept", "8862729.000", -3, '.', "8862.729000"},
                    ShiftCase{"SignAndSpaces", "  -8.862729 ", 3, '.', "  -8862.729 "},
                    ShiftCase{"ExponentKept", "8862729E-3", -3, '.', "8862.729E-3"},
                    ShiftCase{"CommaSeparator", "8,862729", 3, ',', "8862,729"},
                    ShiftCase{"OtherSeparatorIsNoNumber", "8,862729", 3, '.', nullptr},
                    ShiftCase{"Empty", "", 3, '.', nullptr},
                    ShiftCase{"Letters", "8.86x", 3, '.', nullptr},
                    ShiftCase{"SeparatorAlone", ".", 3, '.', nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A header cell's name and unit.
struct NameCase {
  const char* name;
  std::string cell;
  // The name as written, without its unit and the blanks around it; its letter case is kept, so '
  // f2 (khz) ' gives 'f2'.
  std::string expectedName;
  // Empty when the cell ends in no known unit; the expected name is then the whole cell.
  std::optional<Unit> unit;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class HeaderCell : public testing::TestWithParam<NameCase> {};

// Splitting looks at the cell alone: whether the unit suits the column is decided elsewhere, as
// the HeaderRefused cases show.
TEST_P(HeaderCell, SplitsIntoNameAndUnit) {
  const HeaderName split = SplitHeaderName(GetParam().cell);
  EXPECT_EQ(split.name, GetParam().expectedName);
  EXPECT_EQ(split.unit, GetParam().unit);
}

// A unit counts in any letter case and after any of the separators listed. Text that merely looks
// like a unit stays in the name: 'Ld_mH' is kept whole because mH is not among the units, and
// '(kHz)' because taking the unit off would leave no name.
INSTANTIATE_TEST_SUITE_P(Cells, HeaderCell,
                         testing::Values(NameCase{"Parentheses", "F1 (kHz)", "F1", Unit::kHz},
                                         NameCase{"Brackets", "F1 [MHz]", "F1", Unit::MHz},
                                         NameCase{"Underscore", "F1_Hz", "F1", Unit::Hz},
                                         NameCase{"CommaInAQuotedCell", "F1, kHz", "F1", Unit::kHz},
                                         NameCase{"Space", "F1 kHz", "F1", Unit::kHz},
                                         NameCase{"Slash", "F1/kHz", "F1", Unit::kHz},
                                         NameCase{"NoSpaceBeforeBracket", "C1(nF)", "C1", Unit::nF},
                                         NameCase{"AnyCase", " f2 (khz) ", "f2", Unit::kHz},
                                         NameCase{"Picofarads", "Cs pF", "Cs", Unit::pF},
                                         NameCase{"NoUnit", "F1", "F1", std::nullopt},
                                         NameCase{"NotAUnit", "Ld_mH", "Ld_mH", std::nullopt},
                                         NameCase{"UnitAlone", "(kHz)", "(kHz)", std::nullopt},
                                         NameCase{"WordsNoUnit", "F1 measured", "F1 measured",
                                                  std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same crystals typed in kHz and pF, with every digit of the results shown.
const std::string kReference =
    "F1,F2,C1\n8862.729,8867.343,22\n8862.7291,8867.3431,22.5\n1843.1053,1843.406,22\n";
// The highest setting --digits takes, so that a difference in the last places shows in the
// comparison instead of being rounded away.
const std::vector<std::string> kDigits = {"--digits", "18,18"};

struct UnitCase {
  const char* name;
  // The rows must keep the order of kReference, since the results are compared row by row.
  std::string input;  // the crystals of kReference in other units
  // Added after kDigits; empty unless the file's format calls for more options.
  std::vector<std::string> args = {};
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class HeaderUnits : public testing::TestWithParam<UnitCase> {};

// Results columns (Ld, Fo, Cq, error, warning) of every row.
std::vector<std::vector<std::string>> Results(const std::string& out) {
  // Counting from the end skips the input columns, whose text rightly differs between files in
  // different units. The header row is included, so the result columns' names are compared too. It
  // suits runs without sets only: with --set-size, further columns follow the warning.
  std::vector<std::vector<std::string>> results;
  for (const auto& record : ParseCsv(out)) {
    // A record of fewer than five cells is taken whole; stepping back five regardless would start
    // before its beginning.
    results.emplace_back(record.end() - std::min<std::ptrdiff_t>(5, std::ssize(record)),
                         record.end());
  }
  return results;
}

// Each case runs the program twice, on kReference and on its own file, and wants identical text in
// the result cells, not merely close numbers.
TEST_P(HeaderUnits, GiveTheDigitsOfTheNumbersTypedInKilohertz) {
  const ProgramResult reference = RunProgram(kDigits, kReference);
  // ASSERT, because comparing against the output of a failed run would say nothing about units.
  ASSERT_EQ(reference.exitCode, 0) << reference.err;
  std::vector<std::string> args = kDigits;
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const ProgramResult result = RunProgram(args, GetParam().input);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Results(result.out), Results(reference.out));
}

// Each file holds the same three crystals, for instance 8862.7291 kHz as 8.8627291 MHz or
// 8862729.1 Hz, and 22.5 pF as 0.0225 nF. The semicolon file sets the output delimiter and decimal
// separator outright, so that its results are written in the same form as the reference's.
INSTANTIATE_TEST_SUITE_P(
    Files, HeaderUnits,
    testing::Values(
        UnitCase{"KilohertzSaidAloud",
                 "F1 (kHz),F2 [kHz],C1 (pF)\n8862.729,8867.343,22\n8862.7291,8867.3431,22.5\n"
                 "1843.1053,1843.406,22\n"},
        UnitCase{"Megahertz",
                 "F1 (MHz),F2 [MHz],C1\n8.862729,8.867343,22\n8.8627291,8.8673431,22.5\n"
                 "1.8431053,1.843406,22\n"},
        UnitCase{"Hertz",
                 "F1_Hz,F2/Hz,C1\n8862729,8867343,22\n8862729.1,8867343.1,22.5\n"
                 "1843105.3,1843406,22\n"},
        UnitCase{"Nanofarads",
                 "F1,F2,C1 nF\n8862.729,8867.343,0.022\n8862.7291,8867.3431,0.0225\n"
                 "1843.1053,1843.406,.022\n"},
        UnitCase{"QuotedCellAndAnyCase",
                 "\"f1, mhz\",\"F2, MHZ\",c1 [NF]\n8.862729,8.867343,0.022\n"
                 "8.8627291,8.8673431,0.0225\n1.8431053,1.843406,0.022\n"},
        UnitCase{"SemicolonFileWithCommas",
                 "F1 (MHz);F2 (MHz);C1\n8,862729;8,867343;22\n8,8627291;8,8673431;22,5\n"
                 "1,8431053;1,843406;22\n",
                 {"--output-delimiter", ",", "--output-decimal", "."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns named outright, one of them with its unit.
TEST(HeaderUnits, ColumnOptionNamesColumnsWithOrWithoutTheirUnit) {
  std::vector<std::string> args = kDigits;
  // F_OPEN finds the column 'f_open (MHz)': the name is matched in any letter case and without its
  // unit, and the unit still applies to the values.
  args.insert(args.end(), {"--column", "F1=f_closed", "--column", "F2=F_OPEN"});
  // The column headed F1 holds 'x', which would fail as a frequency; the run can succeed only if
  // --column takes the place of the usual name.
  const ProgramResult result =
      RunProgram(args, "F1,f_closed,f_open (MHz),C1\nx,8862.729,8.867343,22\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const ProgramResult reference = RunProgram(kDigits, "F1,F2,C1\n8862.729,8867.343,22\n");
  EXPECT_EQ(Results(result.out), Results(reference.out));
  // The column the usual name would have taken is the user's own, carried through.
  EXPECT_EQ(ParseCsv(result.out)[1][0], "x");
}

// Without a unit nothing is guessed: a frequency in MHz under a plain F1 is read in kHz.
TEST(HeaderUnits, WithoutAUnitNothingIsGuessed) {
  // The figures are those of 8.86 MHz crystals but are taken as 8.86 kHz, and the run still ends
  // with 0.
  const ProgramResult mhz = RunProgram({}, "F1,F2\n8.862729,8.867343\n");
  const ProgramResult khz = RunProgram({}, "F1,F2\n8862.729,8867.343\n");
  ASSERT_EQ(mhz.exitCode, 0) << mhz.err;
  EXPECT_NE(Results(mhz.out), Results(khz.out));
  // With no id column, cell 2 follows F1 and F2. At a frequency 1000 times lower with the same
  // capacitors, the inductance grows by the square, a million: 10.0966 mH becomes 1.00966E7.
  EXPECT_EQ(ParseCsv(mhz.out)[1][2], "1.00966E7") << mhz.out;  // Ld in mH at 8.86 kHz
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  // Compared whole, so a change of wording or one more line, such as the summary, fails the case.
  std::string diagnostic;  // all of standard error
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class HeaderRefused : public testing::TestWithParam<RefusedCase> {};

// The refusal comes before any output: standard output stays empty, without even a header row.
TEST_P(HeaderRefused, BeforeAnyRow) {
  const ProgramResult result = RunProgram(GetParam().args, GetParam().input);
  EXPECT_EQ(result.exitCode, 65);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, GetParam().diagnostic);
}

// Names are compared once the unit is split off, so 'F1 (kHz)' and 'F1_MHz' are the same column
// twice. A column named with --column has no fallback: with C1=load the run stops although the
// file has a C1 of its own.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderRefused,
    testing::Values(
        RefusedCase{"CapacitanceUnitOnAFrequency",
                    {},
                    "F1 (pF),F2\n1,2\n",
                    "ldfo-batch: <stdin>:1: the header's column 'F1 (pF)': pF is not a unit of "
                    "frequency (Hz, kHz or MHz)\n"},
        RefusedCase{"FrequencyUnitOnACapacitor",
                    {},
                    "F1,F2,C3_kHz\n1,2,3\n",
                    "ldfo-batch: <stdin>:1: the header's column 'C3_kHz': kHz is not a unit of "
                    "capacitance (pF or nF)\n"},
        RefusedCase{"NamedColumnMissing",
                    {"--column", "C1=load"},
                    "F1,F2,C1\n1,2,3\n",
                    "ldfo-batch: <stdin>:1: the header has no column 'load', which --column "
                    "C1=load names; the header read: 'F1,F2,C1'\n"},
        RefusedCase{"TwoColumnsForOne",
                    {},
                    "F1 (kHz),F2,F1_MHz\n1,2,3\n",
                    "ldfo-batch: <stdin>:1: the header names column F1 twice\n"},
        // The header found is echoed with the columns that are read.
        RefusedCase{"MissingColumnEchoesTheHeader",
                    {},
                    "id;Freq1;Freq2\nA;1;2\n",
                    "ldfo-batch: <stdin>:1: the header has no columns F1 and F2 (kHz), which "
                    "every row needs; the header read: 'id;Freq1;Freq2'; the columns read are F1 "
                    "and F2 in kHz, optionally id and C1, C2, C3, Cs in pF, a unit after the "
                    "name where it differs ('F1 (MHz)', 'F2_Hz', 'C1 [nF]'); --column F1=NAME "
                    "names a column outright\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch::test
