// Which files a run may write: never the measurements through --sets-out or --plot, never one
// file as two outputs, however spelled; a dangling link and a long name as targets; the outputs
// replaced together or not at all.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BatchProgram.h"
#include "batch/AtomicOutput.h"
#include "batch/ExitCode.h"

namespace ldfo::batch::test {
namespace {

namespace fs = std::filesystem;

const std::string kInput =
    "id,F1,F2\nA,8862.729,8867.343\nB,8862.739,8867.353\nC,8862.7195,8867.3335\n";
const std::string kOld = "the old file\n";
const std::vector<std::string> kMatch = {"--set-size", "2", "--tolerance", "100"};

struct SameFileCase {
  const char* name;
  // Makes the files beside the input; returns the options, paths under `dir`.
  std::function<std::vector<std::string>(const fs::path& dir)> setUp;
  std::string diagnostic;
  std::string input = "c.csv";  // the input's name
};

void PrintTo(const SameFileCase& c, std::ostream* os) { *os << c.name; }

class SameFile : public testing::TestWithParam<SameFileCase> {};

TEST_P(SameFile, IsRefusedBeforeAnythingIsWritten) {
  const ScratchDirectory dir;
  const fs::path input = dir / GetParam().input;
  WriteFile(input, kInput);
  std::vector<std::string> args = GetParam().setUp(dir.Path());
  const std::vector<std::string> before = dir.Names();
  args.push_back(input.string());
  const ProgramResult result = RunProgram(args);
  EXPECT_EQ(result.exitCode, 64) << result.err;
  EXPECT_NE(result.err.find(GetParam().diagnostic), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(input), kInput);
  EXPECT_EQ(dir.Names(), before);
  EXPECT_EQ(result.out, "");
}

std::vector<std::string> With(std::vector<std::string> args, bool match = false) {
  if (match) args.insert(args.begin(), kMatch.begin(), kMatch.end());
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SameFile,
    testing::Values(
        SameFileCase{"SetsOutIsTheInput",
                     [](const fs::path& d) {
                       return With({"--sets-out", (d / "c.csv").string()}, true);
                     },
                     "--sets-out "},
        // The input's name is no picture's: refused for that before the same file is looked for.
        SameFileCase{"PlotIsTheInput",
                     [](const fs::path& d) {
                       return With({"--plot", (d / "c.csv").string()});
                     },
                     "names no picture"},
        // An input named as a picture is: the picture would replace it.
        SameFileCase{"PlotIsAnInputNamedAsAPicture",
                     [](const fs::path& d) {
                       return With({"--plot", (d / "c.svg").string()});
                     },
                     "names the input file", "c.svg"},
        SameFileCase{"PlotThroughASymbolicLink",
                     [](const fs::path& d) {
                       fs::create_symlink("c.csv", d / "link.svg");
                       return With({"--plot", (d / "link.svg").string()});
                     },
                     "names the input file"},
        SameFileCase{"SetsOutThroughAHardLink",
                     [](const fs::path& d) {
                       fs::create_hard_link(d / "c.csv", d / "hard.csv");
                       return With({"--sets-out", (d / "hard.csv").string()}, true);
                     },
                     "names the input file"},
        SameFileCase{"PlotThroughDotDot",
                     [](const fs::path& d) {
                       fs::create_directory(d / "sub");
                       fs::create_hard_link(d / "c.csv", d / "c.svg");
                       return With({"--plot", (d / "sub" / ".." / "c.svg").string()});
                     },
                     "names the input file"},
        SameFileCase{"RowsAndSetsOneNewFile",
                     [](const fs::path& d) {
                       return With({"-o", (d / "both.csv").string(), "--sets-out",
                                    (d / "both.csv").string()},
                                   true);
                     },
                     "name one file"},
        SameFileCase{"RowsAndPlotOneNewFileSpelledTwoWays",
                     [](const fs::path& d) {
                       fs::create_directory(d / "sub");
                       return With({"-o", (d / "x.svg").string(), "--plot",
                                    (d / "sub" / ".." / "." / "x.svg").string()});
                     },
                     "name one file"},
        SameFileCase{"SetsAndPlotOneExistingFileThroughALink",
                     [](const fs::path& d) {
                       WriteFile(d / "old.csv", kOld);
                       fs::create_symlink(d / "old.csv", d / "old.svg");
                       return With({"--sets-out", (d / "old.csv").string(), "--plot",
                                    (d / "old.svg").string()},
                                   true);
                     },
                     "name one file"},
        // A named pipe would carry both outputs mixed in one stream.
        SameFileCase{
            "RowsAndPlotOneNamedPipe",
            [](const fs::path& d) {
              ::mkfifo((d / "pipe.svg").c_str(), 0600);
              // Held open for reading by the test (O_RDWR never waits), so that a run that
              // wrongly writes to it fails instead of waiting for a reader.
              static int reader = -1;
              if (reader >= 0) ::close(reader);
              reader = ::open((d / "pipe.svg").c_str(), O_RDWR | O_CLOEXEC);
              return With({"-o", (d / "pipe.svg").string(), "--plot", (d / "pipe.svg").string()});
            },
            "name one file"},
        // Standard output, here the test's file, named again as /dev/stdout.
        SameFileCase{"StandardOutputAndSetsOneFile",
                     [](const fs::path&) {
                       return With({"--sets-out", "/dev/stdout"}, true);
                     },
                     "name one file"},
        SameFileCase{
            "PlotThroughADanglingLinkToTheRows",
            [](const fs::path& d) {
              fs::create_symlink("new.csv", d / "new.svg");
              return With({"-o", (d / "new.csv").string(), "--plot", (d / "new.svg").string()});
            },
            "name one file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Devices are no files to lose: /dev/null may take every output.
TEST(DistinctFiles, TheNullDeviceTakesEveryOutput) {
  std::vector<std::string> args =
      With({"-o", "/dev/null", "--sets-out", "/dev/null", "--plot", "/dev/null"}, true);
  const ProgramResult result = RunProgram(args, kInput);
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

struct TargetCase {
  const char* name;
  // Makes the target's links; returns the name given to -o, and the file the rows must reach.
  std::function<std::pair<fs::path, fs::path>(const fs::path& dir)> setUp;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class Target : public testing::TestWithParam<TargetCase> {};

TEST_P(Target, GetsTheRowsAndNothingBesideIt) {
  const ScratchDirectory dir;
  const auto [given, written] = GetParam().setUp(dir.Path());
  const std::vector<std::string> before = dir.Names();
  const ProgramResult result = RunProgram({"-o", given.string()}, kInput);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ParseCsv(ReadFile(written)).size(), 4u);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
  // Every link stays a link; the only new name is the file written, if it is new.
  std::vector<std::string> expected = before;
  if (std::find(expected.begin(), expected.end(), written.filename()) == expected.end() &&
      written.parent_path() == dir.Path()) {
    expected.push_back(written.filename());
    std::sort(expected.begin(), expected.end());
  }
  EXPECT_EQ(dir.Names(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, Target,
    testing::Values(TargetCase{"DanglingRelativeLink",
                               [](const fs::path& d) {
                                 fs::create_symlink("real.csv", d / "link.csv");
                                 return std::pair{d / "link.csv", d / "real.csv"};
                               }},
                    TargetCase{"DanglingAbsoluteLink",
                               [](const fs::path& d) {
                                 fs::create_symlink(d / "real.csv", d / "link.csv");
                                 return std::pair{d / "link.csv", d / "real.csv"};
                               }},
                    TargetCase{"ChainOfLinksToNothing",
                               [](const fs::path& d) {
                                 fs::create_directory(d / "sub");
                                 fs::create_symlink("sub/second.csv", d / "first.csv");
                                 fs::create_symlink("../real.csv", d / "sub" / "second.csv");
                                 return std::pair{d / "first.csv", d / "real.csv"};
                               }},
                    TargetCase{"LinkToAnExistingFile",
                               [](const fs::path& d) {
                                 WriteFile(d / "real.csv", kOld);
                                 fs::create_symlink("real.csv", d / "link.csv");
                                 return std::pair{d / "link.csv", d / "real.csv"};
                               }},
                    // 250 bytes: a name beside it with a prefix and a suffix would pass 255.
                    TargetCase{"LongNewName",
                               [](const fs::path& d) {
                                 const fs::path target = d / (std::string(246, 'x') + ".csv");
                                 return std::pair{target, target};
                               }},
                    TargetCase{"LongExistingName",
                               [](const fs::path& d) {
                                 const fs::path target = d / (std::string(246, 'y') + ".csv");
                                 WriteFile(target, kOld);
                                 return std::pair{target, target};
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Outputs are replaced together: when one cannot be completed, none is replaced, the rows
// included, and nothing is left beside them.
TEST(CommitTogether, NoneReplacedWhenOneCannotBeCompleted) {
  const ScratchDirectory dir;
  WriteFile(dir / "rows.csv", kOld);
  WriteFile(dir / "picture.svg", kOld);
  {
    AtomicOutput rows((dir / "rows.csv").string());
    AtomicOutput picture((dir / "picture.svg").string());
    ASSERT_EQ(::write(rows.Fd(), "new\n", 4), 4);
    // The picture's file taken from under it: its mode and its sync fail.
    ::close(picture.Fd());
    try {
      CommitTogether({&rows, &picture});
      ADD_FAILURE() << "a file that cannot be completed was committed";
    } catch (const BatchError& e) {
      EXPECT_EQ(e.Code(), ExitCode::IoError);
    }
  }
  EXPECT_EQ(ReadFile(dir / "rows.csv"), kOld);
  EXPECT_EQ(ReadFile(dir / "picture.svg"), kOld);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"picture.svg", "rows.csv"}));
}

TEST(CommitTogether, ReplacesEveryOne) {
  const ScratchDirectory dir;
  WriteFile(dir / "rows.csv", kOld);
  {
    AtomicOutput rows((dir / "rows.csv").string());
    AtomicOutput sets((dir / "sets.csv").string());
    ASSERT_EQ(::write(rows.Fd(), "rows\n", 5), 5);
    ASSERT_EQ(::write(sets.Fd(), "sets\n", 5), 5);
    CommitTogether({&rows, &sets});
  }
  EXPECT_EQ(ReadFile(dir / "rows.csv"), "rows\n");
  EXPECT_EQ(ReadFile(dir / "sets.csv"), "sets\n");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"rows.csv", "sets.csv"}));
}

// In a trace of the run, the three outputs take their names one after the other while SIGTERM
// (and every other terminating signal) is held back: a signal lands before the first or after
// the last, never between two, so the files change together.
class RenamedTogether : public testing::TestWithParam<bool> {};

TEST_P(RenamedTogether, WithTheSignalsHeldBack) {
  const ScratchDirectory dir;
  const bool replacing = GetParam();
  const char* const names[] = {"rows.csv", "sets.csv", "spread.svg"};
  if (replacing) {
    for (const char* name : names) WriteFile(dir / name, kOld);
  }
  ProgramRun run;
  run.args = With({"-q", "-o", (dir / "rows.csv").string(), "--sets-out",
                   (dir / "sets.csv").string(), "--plot", (dir / "spread.svg").string()},
                  true);
  run.input = kInput;
  const fs::path trace = dir / "trace";
  // LeakSanitizer cannot run under a tracer: in the sanitizer build the leak check is left to the
  // runs that are not traced.
  run.launcher = {"/usr/bin/env",
                  "ASAN_OPTIONS=detect_leaks=0",
                  LDFO_STRACE,
                  "-f",
                  "-qq",
                  "-o",
                  trace.string(),
                  "-e",
                  "trace=rt_sigprocmask,rename,renameat,renameat2,linkat"};
  ASSERT_EQ(RunProgram(run).exitCode, 0);

  static const std::regex kMask(R"(rt_sigprocmask\((SIG_\w+), \[([^\]]*)\])");
  static const std::regex kNaming(R"re((rename\w*|linkat)\(.*"([^"]*)"[^"]*\) += 0)re");
  bool held = false;
  int heldStretch = 0;             // which stretch of held signals we are in
  std::vector<int> stretchOfName;  // for each output named, the stretch it was named in
  std::istringstream lines(ReadFile(trace));
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, kMask)) {
      const bool term = (" " + m[2].str() + " ").find(" TERM ") != std::string::npos;
      const bool was = held;
      if (m[1] == "SIG_BLOCK") held = held || term;
      if (m[1] == "SIG_UNBLOCK" && term) held = false;
      if (m[1] == "SIG_SETMASK") held = term;
      if (held && !was) ++heldStretch;
    } else if (std::regex_search(line, m, kNaming)) {
      const std::string target = fs::path(m[2].str()).filename();
      if (std::find(std::begin(names), std::end(names), target) == std::end(names)) continue;
      EXPECT_TRUE(held) << target << " named with the signals let through:\n" << ReadFile(trace);
      stretchOfName.push_back(heldStretch);
    }
  }
  ASSERT_EQ(stretchOfName.size(), 3u) << ReadFile(trace);
  EXPECT_EQ(stretchOfName.front(), stretchOfName.back()) << ReadFile(trace);
  EXPECT_EQ(ParseCsv(ReadFile(dir / "rows.csv")).size(), 4u);  // the header and 3 crystals
}

INSTANTIATE_TEST_SUITE_P(Outputs, RenamedTogether, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Replacing" : "New"; });

}  // namespace
}  // namespace ldfo::batch::test
