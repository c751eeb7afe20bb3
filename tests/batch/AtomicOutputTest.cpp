// -o FILE appears whole or not at all: a run that stops early, or is killed, leaves the old file
// and nothing beside it; a new file gets the umask's mode, a replaced one keeps its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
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

// A named pipe (as a device) cannot be renamed over: the rows go through it as any program
// writes them, and it stays a pipe with nothing beside it. The test holds the pipe open for
// reading from the start, so the program's open never waits and the rows wait in the pipe.
TEST(AtomicOutput, DeviceIsWrittenDirectly) {
  const ScratchDirectory dir;
  const fs::path pipe = dir / "rows";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const ProgramResult result = RunProgram({"-o", pipe.string()}, kGood);
  std::string rows;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) rows.append(buffer, n);
  ::close(reader);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(rows,
            "id,F1,F2,Ld_mH,Fo_kHz,Cq_fF,error,warning\nA,8862.729,8867.343,10.0966,8861.738151,"
            "31.9469,,\n");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"rows"});
}

// ---- Synced before named ------------------------------------------------------------------

// One call of a trace by strace -y: its name, the first descriptor argument's file, its string
// arguments, and whether it succeeded.
struct TracedCall {
  std::string name;
  std::optional<int> fd;
  std::string fdPath;
  std::vector<std::string> strings;
  bool ok = false;
};

std::vector<TracedCall> ReadTrace(const std::string& trace) {
  static const std::regex kCall(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+))");
  static const std::regex kFd(R"((\d+)<([^>]*)>)");
  static const std::regex kString(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<TracedCall> calls;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::smatch call;
    if (!std::regex_search(line, call, kCall)) continue;
    TracedCall traced{call[1], std::nullopt, "", {}, call[3] != "-1"};
    const std::string args = call[2];
    std::smatch fd;
    if (std::regex_search(args, fd, kFd)) {
      traced.fd = std::stoi(fd[1]);
      traced.fdPath = fd[2];
    }
    for (std::sregex_iterator s(args.begin(), args.end(), kString), end; s != end; ++s) {
      traced.strings.push_back((*s)[1]);
    }
    calls.push_back(traced);
  }
  return calls;
}

std::string BaseName(const std::string& path) { return fs::path(path).filename().string(); }

struct SyncCase {
  const char* name;
  std::vector<std::string> args;  // file names are in the scratch directory
  const char* target;
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class SyncedBeforeNamed : public testing::TestWithParam<SyncCase> {};

// In a trace of the run, the file that gets the target's name (renamed, or linked from an
// unnamed file) was synced after its last write and before that call: a crash never leaves a
// named file whose data had not reached the disk.
TEST_P(SyncedBeforeNamed, EveryOutput) {
  const ScratchDirectory dir;
  ProgramRun run;
  for (const std::string& arg : GetParam().args) {
    run.args.push_back(arg.ends_with(".csv") || arg.ends_with(".svg") ? (dir / arg).string()
                                                                       : arg);
  }
  run.input = kGood + "B,8862.730,8867.344\n";
  const fs::path trace = dir / "trace";
  // LeakSanitizer cannot run under a tracer, and in the sanitizer build would end the traced run
  // with its own failure; the leak check is left to the runs that are not traced.
  run.launcher = {"/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0", LDFO_STRACE, "-f", "-y", "-qq", "-o", trace.string(), "-e",
                  "trace=write,fsync,fdatasync,rename,renameat,renameat2,linkat"};
  const ProgramResult result = RunProgram(run);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<TracedCall> calls = ReadTrace(ReadFile(trace));

  std::map<int, std::string> pathOfFd;
  std::map<std::string, std::size_t> lastWrite, lastSync;  // by the file's base name
  std::optional<std::size_t> named;
  std::string file;
  for (std::size_t i = 0; i < calls.size() && !named; ++i) {
    const TracedCall& c = calls[i];
    if (c.fd) pathOfFd[*c.fd] = c.fdPath;
    if (!c.ok) continue;
    if (c.name == "write" && c.fd) lastWrite[BaseName(c.fdPath)] = i;
    if ((c.name == "fsync" || c.name == "fdatasync") && c.fd) lastSync[BaseName(c.fdPath)] = i;
    const bool renames = c.name.starts_with("rename") && c.strings.size() >= 2;
    const bool links = c.name == "linkat" && !c.strings.empty();
    if (!(renames || links) || BaseName(c.strings.back()) != GetParam().target) continue;
    named = i;
    if (renames) {
      file = BaseName(c.strings[0]);
    } else if (c.strings[0].starts_with("/proc/self/fd/")) {
      file = BaseName(pathOfFd[std::stoi(c.strings[0].substr(14))]);
    } else {
      file = BaseName(c.fdPath);
    }
  }
  ASSERT_TRUE(named) << "nothing gave " << GetParam().target << " its name:\n"
                     << ReadFile(trace);
  ASSERT_TRUE(lastWrite.contains(file)) << file << " never written:\n" << ReadFile(trace);
  EXPECT_TRUE(lastSync.contains(file) && lastSync[file] > lastWrite[file])
      << file << " not synced after its last write:\n"
      << ReadFile(trace);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SyncedBeforeNamed,
    testing::Values(SyncCase{"Rows", {"-o", "out.csv"}, "out.csv"},
                    SyncCase{"Sets",
                             {"--set-size", "2", "--tolerance", "10", "--sets-out", "sets.csv",
                              "-o", "out.csv"},
                             "sets.csv"},
                    SyncCase{"Picture", {"--plot", "spread.svg", "-o", "out.csv"}, "spread.svg"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether the run holds a file open in the directory: its output, named or not yet.
bool HoldsFileIn(pid_t pid, const fs::path& dir) {
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const fs::path target = fs::read_symlink(fd.path(), error);
    if (!error && target.string().starts_with(dir.string() + "/")) return true;
  }
  return false;
}

// Waits until the run has made its output file: unnamed in the target's directory, or under a
// name beside the target where the file system cannot make one unnamed.
bool TemporaryAppears(const ScratchDirectory& dir, pid_t pid) {
  for (int i = 0; i < 3000; ++i) {
    if (dir.Names().size() > 1 || HoldsFileIn(pid, dir.Path())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Whether files can be made unnamed (O_TMPFILE) in the directory.
bool UnnamedFilesIn(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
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
  ASSERT_TRUE(TemporaryAppears(dir, program.Pid()));
  program.Signal(signal);
  const ProgramResult result = program.Wait();
  EXPECT_EQ(result.signal, signal);
  EXPECT_EQ(ReadFile(dir / "out.csv"), kOld);
  // A handled signal takes the temporary file with it; SIGKILL cannot be handled, and leaves
  // nothing only where the file was made unnamed.
  if (signal != SIGKILL || UnnamedFilesIn(dir.Path())) {
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.csv"});
  }
}

// A signal the run was started with ignored (nohup ignores SIGHUP; a shell's background job
// SIGINT and SIGQUIT) stays ignored: the run goes on to its end and replaces the file.
class IgnoredSignal : public testing::TestWithParam<int> {};

TEST_P(IgnoredSignal, DoesNotEndTheRun) {
  const int signal = GetParam();
  const ScratchDirectory dir;
  WriteFile(dir / "out.csv", kOld);
  RunningProgram program({"-o", (dir / "out.csv").string()}, {signal});
  program.Write("id,F1,F2\nA,8862.729,8867.343\n");
  ASSERT_TRUE(TemporaryAppears(dir, program.Pid()));
  // Sent while the run waits for more input: had it a handler, the handler would run before
  // the run could see the end of its input.
  program.Signal(signal);
  program.Write("B,8862.729,8867.343\n");
  const ProgramResult result = program.Wait();
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ParseCsv(ReadFile(dir / "out.csv")).size(), 3u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.csv"});
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal, testing::Values(SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// Every signal that ends a process by default and can be caught, and SIGKILL.
INSTANTIATE_TEST_SUITE_P(Signals, KilledRun,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                         SIGKILL),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace ldfo::batch::test
