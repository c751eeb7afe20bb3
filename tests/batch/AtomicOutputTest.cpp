// -o FILE appears whole or not at all: a run that stops early, or is killed, leaves the old file
// and nothing beside it; a new file gets the umask's mode, a replaced one keeps its own.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "the old file\n";
const std::string kGood = "id,F1,F2\nA,8862.729,8867.343\n";

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

struct EarlyStopCase {
  const char* name;
  std::vector<std::string> args;  // before -o
  std::string input;
  int exitCode;
};

void PrintTo(const EarlyStopCase& c, std::ostream* os) { *os << c.name; }

class EarlyStop : public testing::TestWithParam<EarlyStopCase> {};

TEST_P(EarlyStop, LeavesTheOldFileAndNothingElse) {
  const ScratchDirectory dir;
  WriteFile(dir / "out.csv", kOld);
  ProgramRun run;
  run.args = GetParam().args;
  run.args.insert(run.args.end(), {"-o", (dir / "out.csv").string()});
  run.input = GetParam().input;
  const ProgramResult result = RunProgram(run);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  EXPECT_EQ(ReadFile(dir / "out.csv"), kOld);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EarlyStop,
    testing::Values(EarlyStopCase{"UsageError", {"--digits", "1,1"}, kGood, 64},
                    EarlyStopCase{"NoInput", {"/nonexistent.csv"}, kGood, 66},
                    EarlyStopCase{"MissingColumn", {}, "id,F1\n1,2\n", 65},
                    EarlyStopCase{"EmptyInput", {}, "", 65}),
    [](const auto& info) { return std::string(info.param.name); });

// A read error after rows were written to the temporary file.
TEST(AtomicOutput, ReadErrorLeavesTheOldFile) {
  const ScratchDirectory dir;
  WriteFile(dir / "out.csv", kOld);
  ProgramRun run;
  run.args = {"-o", (dir / "out.csv").string()};
  run.inputPath = "/";
  EXPECT_EQ(RunProgram(run).exitCode, 74);
  EXPECT_EQ(ReadFile(dir / "out.csv"), kOld);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.csv"});
}

// Failed rows are data, not a reason to stop: the file is written with every row.
TEST(AtomicOutput, FailedRowsAreWrittenWithTheOthers) {
  const ScratchDirectory dir;
  WriteFile(dir / "out.csv", kOld);
  const ProgramResult result = RunProgram({"-o", (dir / "out.csv").string()}, kGood + "B,x,1\n");
  EXPECT_EQ(result.exitCode, 65);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(ParseCsv(ReadFile(dir / "out.csv")).size(), 3u);
}

struct ModeCase {
  const char* name;
  mode_t umask;
  std::optional<mode_t> existing;  // the mode of the file replaced, if one is
  mode_t expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class OutputMode : public testing::TestWithParam<ModeCase> {};

TEST_P(OutputMode, IsThatOfAPlainCreateOrTheOldFiles) {
  const ScratchDirectory dir;
  const fs::path out = dir / "out.csv";
  if (GetParam().existing) {
    WriteFile(out, kOld);
    ::chmod(out.c_str(), *GetParam().existing);
  }
  ProgramRun run;
  run.args = {"-o", out.string()};
  run.input = kGood;
  run.umask = GetParam().umask;
  ASSERT_EQ(RunProgram(run).exitCode, 0);
  EXPECT_EQ(ModeOf(out), GetParam().expected);
  EXPECT_EQ(ParseCsv(ReadFile(out)).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Files, OutputMode,
                         testing::Values(ModeCase{"NewUnderUmask022", 022, std::nullopt, 0644},
                                         ModeCase{"NewUnderUmask077", 077, std::nullopt, 0600},
                                         ModeCase{"NewUnderUmask002", 002, std::nullopt, 0664},
                                         ModeCase{"ExistingPrivate", 022, 0600, 0600},
                                         ModeCase{"ExistingShared", 077, 0664, 0664}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicOutput, SymbolicLinkIsFollowedAndKept) {
  const ScratchDirectory dir;
  WriteFile(dir / "real.csv", kOld);
  fs::create_symlink("real.csv", dir / "link.csv");
  ASSERT_EQ(RunProgram({"-o", (dir / "link.csv").string()}, kGood).exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
  EXPECT_EQ(ParseCsv(ReadFile(dir / "real.csv")).size(), 2u);
}

// The input replaced by its own results: the run reads the old file to its end, untouched by the
// new one beside it.
TEST(AtomicOutput, InputCanBeItsOwnOutput) {
  const ScratchDirectory dir;
  std::string rows = "id,F1,F2\n";
  for (int i = 0; i < 50000; ++i) rows += std::to_string(i) + ",8862.729,8867.343\n";
  WriteFile(dir / "c.csv", rows);
  ASSERT_EQ(RunProgram({"-o", (dir / "c.csv").string(), (dir / "c.csv").string()}).exitCode, 0);
  const auto records = ParseCsv(ReadFile(dir / "c.csv"));
  ASSERT_EQ(records.size(), 50001u);
  EXPECT_EQ(records[50000][0], "49999");
  EXPECT_EQ(records[50000][4], "8861.738151");
}

// A device cannot be renamed over; it is written as any program writes it.
TEST(AtomicOutput, DeviceIsWrittenDirectly) {
  EXPECT_EQ(RunProgram({"-o", "/dev/null"}, kGood).exitCode, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Waits until the run has made its temporary file beside the target.
bool TemporaryAppears(const ScratchDirectory& dir) {
  for (int i = 0; i < 500; ++i) {
    if (dir.Names().size() > 1) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class KilledRun : public testing::TestWithParam<int> {};

TEST_P(KilledRun, LeavesTheOldFile) {
  const int signal = GetParam();
  const ScratchDirectory dir;
  WriteFile(dir / "out.csv", kOld);
  RunningProgram program({"-o", (dir / "out.csv").string()});
  std::string rows = "id,F1,F2\n";
  for (int i = 0; i < 1000; ++i) rows += std::to_string(i) + ",8862.729,8867.343\n";
  program.Write(rows);  // the run now waits for more input, its rows in the temporary file
  ASSERT_TRUE(TemporaryAppears(dir));
  program.Signal(signal);
  const ProgramResult result = program.Wait();
  EXPECT_EQ(result.signal, signal);
  EXPECT_EQ(ReadFile(dir / "out.csv"), kOld);
  // A handled signal takes the temporary file with it; SIGKILL cannot be handled, and only the
  // target is promised.
  if (signal != SIGKILL) {
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.csv"});
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledRun, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace ldfo::batch::test
