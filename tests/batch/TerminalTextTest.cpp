// Diagnostics that quote a cell are safe to print: no control character reaches the terminal
// raw (an escape sequence in a cell could recolour it, move the cursor, retitle the window),
// one diagnostic stays one line, and a value of megabytes is cut with its length said.

#include <gtest/gtest.h>

#include <string>

#include "BatchProgram.h"
#include "batch/Diagnostics.h"

namespace ldfo::batch::test {
namespace {

struct LineCase {
  const char* name;
  std::string where;
  std::string message;
  std::string line;  // without "ldfo-batch: " and the line end
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class Shown : public testing::TestWithParam<LineCase> {};

TEST_P(Shown, AsOneSafeLine) {
  EXPECT_EQ(DiagnosticLine(GetParam().where, GetParam().message),
            "ldfo-batch: " + GetParam().line + "\n");
}

const std::string kNumber = " is not a valid floating point value.";

INSTANTIATE_TEST_SUITE_P(
    Diagnostics, Shown,
    testing::Values(
        LineCase{"Plain", "c.csv:3", "'x'" + kNumber, "c.csv:3: 'x'" + kNumber},
        LineCase{"NoPlace", "", "'x'" + kNumber, "'x'" + kNumber},
        LineCase{"LineBreaksAndTab", "c.csv:3", "'a\nb\r\tc'" + kNumber,
                 "c.csv:3: 'a\\nb\\r\\tc'" + kNumber},
        // ESC [ 3 1 m would turn the terminal red; BEL would ring it; NUL would end C strings.
        LineCase{"EscapeSequence", "c.csv:3", "'\x1b[31mred\a'" + kNumber,
                 "c.csv:3: '\\x1b[31mred\\x07'" + kNumber},
        LineCase{"Nul", "", std::string("'a\0b'", 5) + kNumber, "'a\\x00b'" + kNumber},
        LineCase{"Delete", "", "'a\x7f'" + kNumber, "'a\\x7f'" + kNumber},
        // U+009B, the one-character CSI, in UTF-8; and a lone 0x9B byte, a CSI in Latin-1.
        LineCase{"C1Control", "",
                 "'a\xc2\x9b"
                 "2J'" +
                     kNumber,
                 "'a\\u009b2J'" + kNumber},
        LineCase{"StrayByte", "",
                 "'a\x9b"
                 "2J'" +
                     kNumber,
                 "'a\\x9b2J'" + kNumber},
        LineCase{"OverlongSlash", "", "'\xc0\xaf'" + kNumber, "'\\xc0\\xaf'" + kNumber},
        // Printable text of every script stays as it is, U+00A0 and U+2028's neighbours too.
        LineCase{"PrintableUnicodeKept", "", "'8862,7 кГц\xc2\xa0µ'" + kNumber,
                 "'8862,7 кГц\xc2\xa0µ'" + kNumber},
        LineCase{"ControlInTheFileName", "a\x1b]0;x\a.csv:1", "'x'" + kNumber,
                 "a\\x1b]0;x\\x07.csv:1: 'x'" + kNumber},
        // 80 characters are shown whole; one more is cut there, with the length said.
        LineCase{"EightyCharactersWhole", "", "'" + std::string(80, '7') + "'" + kNumber,
                 "'" + std::string(80, '7') + "'" + kNumber},
        LineCase{"EightyOneCut", "", "'" + std::string(81, '7') + "'" + kNumber,
                 "'" + std::string(80, '7') + "\xE2\x80\xA6' (81 characters)" + kNumber},
        // Characters, not bytes: 100 Cyrillic letters are cut after 80 of them, whole.
        LineCase{"CutBetweenCharacters", "",
                 "'" +
                     [] {
                       std::string s;
                       for (int i = 0; i < 100; ++i) s += "ж";
                       return s;
                     }() +
                     "'" + kNumber,
                 "'" +
                     [] {
                       std::string s;
                       for (int i = 0; i < 80; ++i) s += "ж";
                       return s;
                     }() +
                     "\xE2\x80\xA6' (100 characters)" + kNumber},
        // A quote inside the value: the value runs to the message's own closing quote.
        LineCase{
            "QuotesInsideTheValue", "--C1", "--C1: '" + std::string(90, '\'') + "'" + kNumber,
            "--C1: --C1: '" + std::string(80, '\'') + "\xE2\x80\xA6' (90 characters)" + kNumber},
        LineCase{"OtherMessagesUntouched", "", std::string(200, 'm'), std::string(200, 'm')}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole program: a 10 MB cell and an escape sequence, on standard error.
TEST(ShownValue, MegabyteCellIsCutOnStandardErrorAndKeptInTheErrorColumn) {
  const std::string huge(10'000'000, '5');
  const ProgramResult result =
      RunProgram({}, "id,F1,F2\nA," + huge + "x,8867.343\nB,\x1b[2J\x1b]0;owned\a,1\n");
  EXPECT_EQ(result.exitCode, 65);
  EXPECT_LT(result.err.size(), 600u) << result.err.substr(0, 600);
  EXPECT_NE(result.err.find("<stdin>:2: column F1: '" + std::string(80, '5') +
                            "\xE2\x80\xA6' (10000001 characters) is not a valid floating point "
                            "value."),
            std::string::npos)
      << result.err.substr(0, 600);
  EXPECT_NE(result.err.find("<stdin>:3: column F1: '\\x1b[2J\\x1b]0;owned\\x07'"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(result.err.find('\a'), std::string::npos);
  // The error column keeps the window's exact message.
  const auto records = ParseCsv(result.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1][6], "'" + huge + "x' is not a valid floating point value.");
}

}  // namespace
}  // namespace ldfo::batch::test
