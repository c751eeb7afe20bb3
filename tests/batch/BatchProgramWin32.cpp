// ldfo-batch.exe started as cmd or PowerShell starts it: CreateProcessW with its arguments
// quoted as the C runtime reads them back, standard input from a file or a pipe, standard
// output and error into files, the exit code.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <csignal>
#include <map>
#include <stdexcept>

#include "BatchProgram.h"

namespace ldfo::batch::test {

namespace fs = std::filesystem;

namespace {

std::wstring Wide(const std::string& utf8) { return PathOf(utf8).wstring(); }

// One argument as CommandLineToArgvW and the C runtime split it again.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') line.append(2 * backslashes + 1, L'\\');
    else line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

HANDLE Inheritable(const fs::path& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE handle = CreateFileW(
      path.wstring().c_str(), write ? GENERIC_WRITE : GENERIC_READ,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
      write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot set up the child");
  return handle;
}

fs::path TemporaryName(const char* what) {
  static int counter = 0;
  return fs::temp_directory_path() / ("ldfo-batch-test-" + std::to_string(GetCurrentProcessId()) +
                                      "-" + std::to_string(++counter) + what);
}

// The children's process handles, kept until they are waited for.
std::map<pid_t, HANDLE>& Children() {
  static std::map<pid_t, HANDLE> children;
  return children;
}

pid_t Start(const std::vector<std::string>& args, HANDLE in, HANDLE out, HANDLE err,
            DWORD flags) {
  std::wstring line;
  AppendQuoted(line, ProgramPath().wstring());
  for (const std::string& arg : args) AppendQuoted(line, Wide(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(ProgramPath().wstring().c_str(), line.data(), nullptr, nullptr, TRUE, flags,
                     nullptr, nullptr, &startup, &process) == 0) {
    // Windows' code says why, where Wine ends the new process before it has run.
    throw std::runtime_error("cannot start " + Utf8(ProgramPath()) + ": error " +
                             std::to_string(GetLastError()));
  }
  CloseHandle(process.hThread);
  const pid_t pid = static_cast<pid_t>(process.dwProcessId);
  Children()[pid] = process.hProcess;
  return pid;
}

ProgramResult Collect(pid_t pid, const fs::path& out, const fs::path& err) {
  const HANDLE process = Children().at(pid);
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  Children().erase(pid);
  ProgramResult result;
  result.exitCode = static_cast<int>(code);
  result.out = ReadFile(out);
  result.err = ReadFile(err);
  return result;
}

}  // namespace

fs::path ProgramPath() { return LDFO_BATCH_PROGRAM; }

ProgramResult RunProgram(const ProgramRun& run) {
  if (run.umask || !run.launcher.empty()) {
    throw std::logic_error("umask and launchers are POSIX's: such a test is Linux's");
  }
  const fs::path in = TemporaryName(".in"), out = TemporaryName(".out"),
                 err = TemporaryName(".err");
  if (!run.inputPath) WriteFile(in, run.input);
  const HANDLE inHandle = Inheritable(run.inputPath ? *run.inputPath : in, false);
  const HANDLE outHandle = Inheritable(out, true), errHandle = Inheritable(err, true);
  const pid_t pid = Start(run.args, inHandle, outHandle, errHandle, 0);
  CloseHandle(inHandle);
  CloseHandle(outHandle);
  CloseHandle(errHandle);
  ProgramResult result = Collect(pid, out, err);
  fs::remove(in);
  fs::remove(out);
  fs::remove(err);
  return result;
}

// `ignored` and `launcher` have no Windows form and must be empty.
RunningProgram::RunningProgram(std::vector<std::string> args, std::vector<int> ignored,
                               std::vector<std::string> launcher)
    : out_(TemporaryName(".out")), err_(TemporaryName(".err")) {
  if (!ignored.empty() || !launcher.empty()) {
    throw std::logic_error("ignored signals and launchers are POSIX's");
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (CreatePipe(&read, &write, &inherit, 0) == 0) throw std::runtime_error("pipe");
  SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
  const HANDLE outHandle = Inheritable(out_, true), errHandle = Inheritable(err_, true);
  // A console of its own (not a process group: that would ignore Ctrl+C), which the test joins to press Ctrl+C or Ctrl+Break there.
  pid_ = Start(args, read, outHandle, errHandle, CREATE_NEW_CONSOLE);
  CloseHandle(read);
  CloseHandle(outHandle);
  CloseHandle(errHandle);
  stdin_ = _open_osfhandle(reinterpret_cast<intptr_t>(write), _O_WRONLY | _O_BINARY);
}

RunningProgram::~RunningProgram() {
  if (pid_ > 0) {
    TerminateProcess(Children().at(pid_), 1);
    Wait();
  }
}

void RunningProgram::Write(const std::string& bytes) {
  const HANDLE pipe = reinterpret_cast<HANDLE>(_get_osfhandle(stdin_));
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD done = 0;
    const DWORD want = left < (1u << 20) ? static_cast<DWORD>(left) : 1u << 20;
    if (::WriteFile(pipe, p, want, &done, nullptr) == 0 || done == 0) {
      throw std::runtime_error("the child stopped reading");
    }
    p += done;
    left -= done;
  }
}

// The test's own answer to the console's events: it carries on, as its child should not.
BOOL WINAPI KeepTheTest(DWORD) { return TRUE; }

// SIGINT and SIGBREAK as Ctrl+C and Ctrl+Break on the child's console, which the test joins for
// that (the test itself carries on);
// anything else ends the child as TerminateProcess does, as Task Manager ends a process.
void RunningProgram::Signal(int signal) {
  if (signal == SIGINT || signal == SIGBREAK) {
    FreeConsole();
    if (AttachConsole(static_cast<DWORD>(pid_)) == 0) {
      throw std::runtime_error("cannot join the child's console: " + std::to_string(GetLastError()));
    }
    SetConsoleCtrlHandler(KeepTheTest, TRUE);
    const DWORD event = signal == SIGINT ? CTRL_C_EVENT : CTRL_BREAK_EVENT;
    if (GenerateConsoleCtrlEvent(event, 0) == 0) {
      throw std::runtime_error("no console event sent: " + std::to_string(GetLastError()));
    }
    // The event arrives in a thread of the child's a moment later: the child ends by it, with
    // its standard input still open, before Wait closes that (a minute at most).
    if (WaitForSingleObject(Children().at(pid_), 60000) != WAIT_OBJECT_0) {
      throw std::runtime_error("the child did not end on the console's event");
    }
  } else {
    TerminateProcess(Children().at(pid_), 1);
  }
}

ProgramResult RunningProgram::Wait() {
  if (stdin_ >= 0) _close(stdin_);
  stdin_ = -1;
  ProgramResult result = Collect(pid_, out_, err_);
  pid_ = -1;
  fs::remove(out_);
  fs::remove(err_);
  return result;
}

}  // namespace ldfo::batch::test
