/*
 * Runs the batch program as a child process and gathers its exit code or ending signal with
 * everything it wrote. Output and errors go to temporary files, so the child never blocks on a
 * pipe nobody is reading. RunProgram supplies the whole input from a file and waits for the end,
 * while RunningProgram holds a pipe open so that a test can write or signal in mid-run. Both build
 * the argument array before fork, turn the child into the program through Exec, and finish in
 * Collect, which reaps the child before reading its files.
 */
#include "BatchProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ldfo::batch::test {

namespace fs = std::filesystem;

namespace {

// The launcher's words, then the program and its arguments.
std::vector<char*> Argv(const std::vector<std::string>& args, std::string& program,
                        const std::vector<std::string>& launcher = {}) {
  // The array points into program, launcher and args without copying, so all three must outlive
  // its use.
  program = ProgramPath().string();
  std::vector<char*> argv;
  for (const std::string& word : launcher) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(program.data());
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// In the child: standard input, output and error, the signals to ignore, then the program.
// Only async-signal-safe calls between fork and exec; an ignored signal stays ignored across
// exec, as nohup relies on.
[[noreturn]] void Exec(int in, int out, int err, std::optional<mode_t> mask, char** argv,
                       const std::vector<int>& ignored = {}) {
  // The copies made by dup2 lack the close-on-exec flag, so they survive exec while the originals
  // close.
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  if (mask) ::umask(*mask);
  for (const int s : ignored) ::signal(s, SIG_IGN);
  // The signals that dump core in the tests of interrupted runs: no core file.
  const struct rlimit noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  execvp(argv[0], argv);
  // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers inherited from
  // the parent.
  _exit(127);
}

ProgramResult Collect(pid_t pid, const fs::path& out, const fs::path& err) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  ProgramResult result;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

int OpenForWriting(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

fs::path TemporaryName(const char* what) {
  // The process id separates concurrent test processes, the counter the files within one: process
  // 1234 starts with "ldfo-batch-test-1234-1.in", then "-2.out".
  static int counter = 0;
  return fs::temp_directory_path() /
         ("ldfo-batch-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + what);
}

}  // namespace

fs::path ProgramPath() { return LDFO_BATCH_PROGRAM; }

ProgramResult RunProgram(const ProgramRun& run) {
  const fs::path in = TemporaryName(".in"), out = TemporaryName(".out"),
                 err = TemporaryName(".err");
  // With inputPath set, this file is never made, and removing it later does nothing.
  if (!run.inputPath) WriteFile(in, run.input);
  const int inFd = ::open((run.inputPath ? *run.inputPath : in).c_str(), O_RDONLY | O_CLOEXEC);
  const int outFd = OpenForWriting(out), errFd = OpenForWriting(err);
  if (inFd < 0 || outFd < 0 || errFd < 0) throw std::runtime_error("cannot set up the child");
  std::string program;
  std::vector<char*> argv = Argv(run.args, program, run.launcher);
  const pid_t pid = fork();
  if (pid == 0) Exec(inFd, outFd, errFd, run.umask, argv.data());
  ::close(inFd);
  ::close(outFd);
  ::close(errFd);
  ProgramResult result = Collect(pid, out, err);
  fs::remove(in);
  fs::remove(out);
  fs::remove(err);
  return result;
}

RunningProgram::RunningProgram(std::vector<std::string> args, std::vector<int> ignored,
                               std::vector<std::string> launcher)
    : out_(TemporaryName(".out")), err_(TemporaryName(".err")) {
  int pipeFds[2];
  // Without O_CLOEXEC the child would inherit the write end too, and never see the end of its own
  // input.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const int outFd = OpenForWriting(out_), errFd = OpenForWriting(err_);
  std::string program;
  std::vector<char*> argv = Argv(args, program, launcher);
  pid_ = fork();
  if (pid_ == 0) Exec(pipeFds[0], outFd, errFd, std::nullopt, argv.data(), ignored);
  ::close(pipeFds[0]);
  ::close(outFd);
  ::close(errFd);
  stdin_ = pipeFds[1];
}

RunningProgram::~RunningProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

void RunningProgram::Write(const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // A pipe may accept only part of the bytes, so the loop goes on from where the last write
    // stopped.
    const ssize_t n = ::write(stdin_, p, left);
    if (n <= 0) throw std::runtime_error("the child stopped reading");
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void RunningProgram::Signal(int signal) { kill(pid_, signal); }

ProgramResult RunningProgram::Wait() {
  // Closing the pipe ends the child's input; this must precede Collect, or a child reading to the
  // end would never exit.
  if (stdin_ >= 0) ::close(stdin_);
  stdin_ = -1;
  ProgramResult result = Collect(pid_, out_, err_);
  pid_ = -1;
  fs::remove(out_);
  fs::remove(err_);
  return result;
}

}  // namespace ldfo::batch::test
