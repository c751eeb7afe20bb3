// Where a file system cannot make unnamed files (O_TMPFILE: NFS, older kernels), the outputs are
// written under a hidden name beside their targets, as the fallback does; here stood for by a
// preloaded open() that refuses O_TMPFILE. The rows still appear whole, long names still fit
// (the hidden name is cut to leave room), and a run that stops leaves nothing beside them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

namespace fs = std::filesystem;

const std::string kInput = "id,F1,F2\nA,8862.729,8867.343\nB,8862.739,8867.353\n";
const std::string kOld = "the old file\n";

// The launcher that preloads the refusal; the sanitizers' runtime, which wants to come first,
// is told not to mind it.
std::vector<std::string> WithoutUnnamedFiles() {
  return {"/usr/bin/env", std::string("LD_PRELOAD=") + LDFO_NO_UNNAMED_FILES,
          "ASAN_OPTIONS=verify_asan_link_order=0"};
}

struct FallbackCase {
  const char* name;
  std::string target;  // the name in the scratch directory
  bool existing;       // a file replaced, with mode 0640
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class NamedTemporary : public testing::TestWithParam<FallbackCase> {};

TEST_P(NamedTemporary, GivesTheWholeFileAndLeavesNothingBeside) {
  const ScratchDirectory dir;
  const fs::path target = dir / GetParam().target;
  if (GetParam().existing) {
    WriteFile(target, kOld);
    ::chmod(target.c_str(), 0640);
  }
  ProgramRun run;
  run.launcher = WithoutUnnamedFiles();
  run.args = {"-q",         "-o",         target.string(),
              "--set-size", "2",          "--tolerance",
              "100",        "--sets-out", (dir / "sets.csv").string()};
  run.input = kInput;
  const ProgramResult result = RunProgram(run);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ParseCsv(ReadFile(target)).size(), 3u);
  std::vector<std::string> expected = {GetParam().target, "sets.csv"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);
  if (GetParam().existing) {
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fallback, NamedTemporary,
    testing::Values(FallbackCase{"NewFile", "rows.csv", false},
                    FallbackCase{"ReplacedFile", "rows.csv", true},
                    // 250 bytes: ".", the name and ".XXXXXX" would pass 255.
                    FallbackCase{"LongNewName", std::string(246, 'x') + ".csv", false},
                    FallbackCase{"LongReplacedName", std::string(246, 'y') + ".csv", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A run that stops after its rows were written (a read error) removes its hidden file.
TEST(NamedTemporaryStop, ReadErrorLeavesTheOldFileAlone) {
  const ScratchDirectory dir;
  WriteFile(dir / "out.csv", kOld);
  ProgramRun run;
  run.launcher = WithoutUnnamedFiles();
  run.args = {"-o", (dir / "out.csv").string()};
  run.inputPath = "/";
  EXPECT_EQ(RunProgram(run).exitCode, 74);
  EXPECT_EQ(ReadFile(dir / "out.csv"), kOld);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.csv"});
}

// A terminating signal while the rows are in the hidden file: the handler removes it, the old
// file stays, and the run ends by the signal.
class NamedTemporarySignal : public testing::TestWithParam<int> {};

TEST_P(NamedTemporarySignal, RemovesTheHiddenFile) {
  const int signal = GetParam();
  const ScratchDirectory dir;
  WriteFile(dir / "out.csv", kOld);
  RunningProgram program({"-o", (dir / "out.csv").string()}, {}, WithoutUnnamedFiles());
  program.Write(kInput);  // the run now waits for more input, its rows in the hidden file
  bool appeared = false;
  for (int i = 0; i < 3000 && !appeared; ++i) {
    appeared = dir.Names().size() > 1;
    if (!appeared) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(appeared) << "no hidden file beside the target";
  program.Signal(signal);
  const ProgramResult result = program.Wait();
  EXPECT_EQ(result.signal, signal);
  EXPECT_EQ(ReadFile(dir / "out.csv"), kOld);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.csv"});
}

INSTANTIATE_TEST_SUITE_P(Fallback, NamedTemporarySignal,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace ldfo::batch::test
