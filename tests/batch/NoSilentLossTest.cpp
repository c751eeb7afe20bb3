// No row is swallowed or dropped without a word: every record of the input comes out as one row
// of the header's width, or the run says which line it could not read and fails. Files that
// once lost rows with exit 0: an unclosed quote in the header, an inch mark, CR-only line ends
// with a trailing delimiter, an offset with a comma decimal under a comma delimiter.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

const std::string kRow = "8862.729,8867.343";

struct LossCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::size_t rows;  // records out after the header, each of the header's width
  int exitCode;
  std::string diagnostic;  // on standard error, when not empty
  char outputDelimiter = ',';
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

std::string Rows(int count, const std::string& end, const std::string& last = "") {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += "X" + std::to_string(i) + "," + kRow + last + end;
  return rows;
}

class EveryRecord : public testing::TestWithParam<LossCase> {};

TEST_P(EveryRecord, ComesOutOrIsNamed) {
  const ProgramResult result = RunProgram(GetParam().args, GetParam().input);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  if (!GetParam().diagnostic.empty()) {
    EXPECT_NE(result.err.find(GetParam().diagnostic), std::string::npos) << result.err;
  }
  if (GetParam().exitCode == 0 || !result.out.empty()) {
    const auto records = ParseCsv(result.out, GetParam().outputDelimiter);
    ASSERT_EQ(records.size(), GetParam().rows + 1) << result.out;
    for (const auto& r : records) EXPECT_EQ(r.size(), records[0].size()) << result.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, EveryRecord,
    testing::Values(
        LossCase{"UnclosedQuoteInHeader",
                 {},
                 "id,F1,F2,\"note\n" + Rows(3, "\n", ","),
                 0,
                 65,
                 "<stdin>:1: the header's quoted field that opens here is never closed"},
        LossCase{"UnclosedQuoteInARowNamesItsLine",
                 {},
                 "id,F1,F2,note\n" + Rows(2, "\n", ",") + "X9,1,2,\"a\nb\nc\n",
                 3,
                 65,
                 "<stdin>:4: the quoted field that opens on line 4 is never closed"},
        // UTF-16 read as bytes would be one header of NULs and no F2: it is named instead.
        LossCase{"Utf16WithByteOrderMark",
                 {},
                 std::string("\xFF\xFEi\0d\0,\0F\0" "1\0,\0F\0" "2\0\n\0", 20),
                 0,
                 65,
                 "the file is in UTF-16"},
        LossCase{"Utf16WithoutByteOrderMark",
                 {},
                 std::string("F\0" "1\0,\0F\0" "2\0\n\0", 12),
                 0,
                 65,
                 "<stdin>:1: the header holds NUL bytes: the file is in UTF-16"},
        LossCase{"InchMarks",
                 {},
                 "id,F1,F2,note\nQ05," + kRow + ",5\" crystal\n" + Rows(3, "\n", ",ok") + "Q06," +
                     kRow + ",4\"\n",
                 5,
                 0,
                 ""},
        LossCase{
            "CrOnlyWithTrailingDelimiter", {}, "id,F1,F2,\r" + Rows(1000, "\r", ","), 1000, 0, ""},
        LossCase{"MixedLineEnds",
                 {},
                 "id,F1,F2\r\n" + Rows(2, "\r") + Rows(2, "\n") + Rows(2, "\r\n"),
                 6,
                 0,
                 ""},
        LossCase{"OffsetWithCommaDecimalUnderCommaDelimiter",
                 {"--set-size", "2", "--tolerance", "100", "--output-decimal", ","},
                 "id,F1,F2\nA,8862.729,8867.343\nB,8862.739,8867.353\nC,8862.7195,8867.3335\n",
                 3,
                 0,
                 ""},
        LossCase{"OffsetUnderCommaDelimiterFromSemicolonFile",
                 {"--set-size", "2", "--tolerance", "100", "--output-delimiter", ","},
                 "id;F1;F2\nA;8862,729;8867,343\nB;8862,739;8867,353\nC;8862,7195;8867,3335\n",
                 3,
                 0,
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The offset keeps its digits through the quoting: a spreadsheet reads it back as it was meant.
TEST(EveryRecord, OffsetIsOneCellWithItsDecimalComma) {
  const ProgramResult result =
      RunProgram({"--set-size", "2", "--tolerance", "100", "--output-decimal", ","},
                 "id,F1,F2\nA,8862.729,8867.343\nB,8862.739,8867.353\nC,8862.7195,8867.3335\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto records = ParseCsv(result.out);
  ASSERT_EQ(records.size(), 4u);
  ASSERT_EQ(records[0][8], "Fo_offset_Hz");
  EXPECT_NE(records[3][8].find(','), std::string::npos) << result.out;
}

// A record past the limit is named and skipped, and the rows after it are computed.
TEST(EveryRecord, TooLongRecordIsNamedAndSkipped) {
  std::string input = "id,F1,F2\nA," + kRow + "\n";
  input += "B," + std::string((std::size_t{65} << 20), '9') + ",1\n";
  input += "C," + kRow + "\n";
  const ProgramResult result = RunProgram({}, input);
  EXPECT_EQ(result.exitCode, 65);
  EXPECT_NE(result.err.find("<stdin>:3: this record is longer than 64 MiB and is skipped"),
            std::string::npos)
      << result.err.substr(0, 300);
  const auto records = ParseCsv(result.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1][0], "A");
  EXPECT_EQ(records[2][0], "C");
}

long ReadKilobytes(pid_t pid, const std::string& file, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string word;
  while (in >> word) {
    if (word == key) {
      long value = 0;
      in >> value;
      return value;
    }
  }
  return -1;
}

// /dev/zero is one endless record: the run reads on with its memory bounded, not until the
// machine runs out of it.
TEST(EveryRecord, EndlessRecordKeepsMemoryBounded) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int zero = ::open("/dev/zero", O_RDONLY);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(zero, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // Under AddressSanitizer freed blocks wait in a quarantine (256 MB by default) before they
    // are reused, which would count against the bound; a small one leaves the reader's own use.
    setenv("ASAN_OPTIONS", "quarantine_size_mb=8:detect_leaks=0", 1);
    execl(ProgramPath().c_str(), ProgramPath().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  // Until it has read 8 times the limit (rchar: bytes read, in bytes): a reader that held the
  // record would hold half a gigabyte by then.
  constexpr long kRead = 1L << 29;
  long read = 0;
  for (int i = 0; i < 12000 && read < kRead; ++i) {
    read = ReadKilobytes(pid, "io", "rchar:");
    if (read < 0) break;
    usleep(10000);
  }
  const long peakKb = ReadKilobytes(pid, "status", "VmHWM:");
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_GE(read, kRead) << "the run stopped reading";
  EXPECT_GT(peakKb, 0);
  // The limit's buffer and what the sanitizers add to it (some 230 MB in their tree), far
  // below what was read.
  EXPECT_LT(peakKb, 400L * 1024) << "peak resident set in kB";
}

}  // namespace
}  // namespace ldfo::batch::test
