// What the run finds around it: standard streams the caller closed (2>&-, <&-), and numbers on
// the command line that are no numbers (NaN, infinities) and would switch a limit off unseen.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

const std::string kRows = "id,F1,F2\nA,8862.729,8867.343\nB,x,8867.343\n";

struct ClosedCase {
  const char* name;
  int closed;       // the descriptor the caller closed
  bool inputNamed;  // the input named on the command line, else standard input
  int exitCode;
  bool outputWritten;  // -o FILE holds the rows, exactly, and nothing else
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

// The program with one standard descriptor closed, the others on files; its exit status.
int RunWithClosed(int closed, const std::vector<std::string>& args, const std::string& in,
                  const std::string& log) {
  std::string program = ProgramPath().string();
  std::vector<char*> argv{program.data()};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fds[3] = {::open(in.c_str(), O_RDONLY), ::open(log.c_str(), O_WRONLY),
                        ::open(log.c_str(), O_WRONLY | O_APPEND)};
    for (int fd = 0; fd < 3; ++fd) dup2(fds[fd], fd);
    for (int fd : fds) ::close(fd);
    ::close(closed);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ClosedDescriptor : public testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedDescriptor, NeverTakesAFilesPlace) {
  const ScratchDirectory dir;
  WriteFile(dir / "in.csv", kRows);
  WriteFile(dir / "log", "");
  std::vector<std::string> args = {"-o", (dir / "out.csv").string()};
  if (GetParam().inputNamed) args.push_back((dir / "in.csv").string());
  EXPECT_EQ(
      RunWithClosed(GetParam().closed, args, (dir / "in.csv").string(), (dir / "log").string()),
      GetParam().exitCode)
      << ReadFile(dir / "log");
  if (GetParam().outputWritten) {
    EXPECT_EQ(ReadFile(dir / "out.csv"),
              "id,F1,F2,Ld_mH,Fo_kHz,Cq_fF,error,warning\nA,8862.729,8867.343,10.0966,"
              "8861.738151,31.9469,,\nB,x,8867.343,,,,'x' is not a valid floating point value.,\n");
  } else {
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ClosedDescriptor,
    testing::Values(
        // The diagnostic of row B would go into the rows' temporary file, opened as descriptor 2.
        ClosedCase{"StandardError", 2, false, 65, true},
        ClosedCase{"StandardErrorInputNamed", 2, true, 65, true},
        ClosedCase{"StandardOutput", 1, true, 65, true},
        // Standard input closed reads as empty, not the output's temporary file.
        ClosedCase{"StandardInput", 0, false, 65, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
  const char* name;
  std::vector<std::string> args;
  std::string diagnostic;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NotANumber : public testing::TestWithParam<NumberCase> {};

TEST_P(NotANumber, IsAUsageErrorInPlainWords) {
  const ProgramResult result = RunProgram(GetParam().args, kRows);
  EXPECT_EQ(result.exitCode, 64) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(GetParam().diagnostic), std::string::npos) << result.err;
  EXPECT_LT(result.err.size(), 200u) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, NotANumber,
    testing::Values(
        NumberCase{"ToleranceNan",
                   {"--set-size", "2", "--tolerance", "nan"},
                   "--tolerance: 'nan' is not a number"},
        NumberCase{"ToleranceInfinity",
                   {"--set-size", "2", "--tolerance", "inf"},
                   "--tolerance: 'inf' is not a number"},
        NumberCase{"ToleranceTooLarge",
                   {"--set-size", "2", "--tolerance", "1e999"},
                   "--tolerance: '1e999' is too large"},
        NumberCase{"LdToleranceNan",
                   {"--set-size", "2", "--tolerance", "30", "--ld-tolerance", "NaN"},
                   "--ld-tolerance: 'NaN' is not a number"},
        NumberCase{"LdToleranceInfinity",
                   {"--set-size", "2", "--tolerance", "30", "--ld-tolerance", "Infinity"},
                   "--ld-tolerance: 'Infinity' is not a number"},
        NumberCase{"SetsNan", {"--set-size", "2", "--tolerance", "30", "--sets", "nan"}, "--sets"},
        NumberCase{"CapacitorNan", {"--C1", "nan"}, "--C1: 'nan'"},
        NumberCase{"CapacitorInfinity", {"--Cs", "-inf"}, "--Cs: '-inf'"},
        NumberCase{"CalibrationNan", {"--ppm", "nan"}, "--ppm: 'nan'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch::test
