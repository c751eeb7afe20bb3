#pragma once
// ldfo-batch started as a child process, as a shell starts it: its arguments, standard input
// from a file, standard output and standard error captured, its exit status. Started by fork and
// exec on Linux (BatchProgram.cpp), by CreateProcessW on Windows (BatchProgramWin32.cpp).

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ldfo::batch::test {

struct ProgramResult {
  int exitCode = -1;     // the status, or -1 when a signal ended it
  int signal = 0;        // the signal that ended it, else 0
  std::string out, err;  // standard output and standard error
};

struct ProgramRun {
  std::vector<std::string> args;
  std::string input;                               // standard input's bytes
  std::optional<mode_t> umask;                     // the child's umask, else the test's
  std::optional<std::filesystem::path> inputPath;  // standard input opened from this path instead
  // A command the program is started under (a tracer), its arguments before the program's path.
  std::vector<std::string> launcher;
};

// The program under test (its path comes from the build).
std::filesystem::path ProgramPath();
ProgramResult RunProgram(const ProgramRun& run);
// The program with these arguments and standard input, nothing else set: the same on every
// platform, so written once here.
inline ProgramResult RunProgram(std::vector<std::string> args, std::string input = {}) {
  ProgramRun run;
  run.args = std::move(args);
  run.input = std::move(input);
  return RunProgram(run);
}

// A started child whose standard input is a pipe that the test writes; for interrupted runs.
class RunningProgram {
 public:
  // `ignored`: signals the child starts with ignored, as nohup or a shell's background job
  // leaves them. `launcher`: words before the program, as in ProgramRun (one that execs it, so
  // that signals reach the program).
  explicit RunningProgram(std::vector<std::string> args, std::vector<int> ignored = {},
                          std::vector<std::string> launcher = {});
  ~RunningProgram();
  void Write(const std::string& bytes);
  void Signal(int signal);
  pid_t Pid() const { return pid_; }
  ProgramResult Wait();  // closes standard input first

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  std::filesystem::path out_, err_;
};

// A fresh directory for one test, removed with everything in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The names of the files in it, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
// A path as the program's arguments spell it, UTF-8 on every system, and back.
std::string Utf8(const std::filesystem::path& path);
std::filesystem::path PathOf(const std::string& utf8);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A number the program wrote, with a point.
double Number(const std::string& text);

// An independent RFC 4180 reading of the program's output, for the checks: records of fields.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text, char delimiter = ',');

}  // namespace ldfo::batch::test
