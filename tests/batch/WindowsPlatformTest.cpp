// What ldfo-batch.exe asks of Windows itself: names in any script, an input another program
// holds open for writing, a target another program holds open so that it cannot be replaced,
// outputs replaced together, Ctrl+Break with the old files whole and no temporary left, names
// that differ only in case, and the picture kinds this build draws.

#include <windows.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

namespace fs = std::filesystem;

// Four crystals within a few hertz: two sets of two at a tolerance of 10 Hz.
const std::string kBatch =
    "id,F1,F2\nA,8862.729,8867.343\nB,8862.730,8867.344\nC,8862.731,8867.345\n"
    "D,8862.732,8867.346\n";

// What the program writes for kBatch on standard output: the bytes a file output must hold.
std::string RowsOf(const std::string& input) {
  const ProgramResult result = RunProgram({"-q", "-o", "-"}, input);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return result.out;
}

// The same for an input with a failing row (exit 65).
std::string RowsOfFailing(const std::string& input) {
  const ProgramResult result = RunProgram({"-q", "-o", "-"}, input);
  EXPECT_EQ(result.exitCode, 65) << result.err;
  return result.out;
}

// A handle another program keeps on the file, with the sharing it allows others.
class HeldOpen {
 public:
  HeldOpen(const fs::path& path, DWORD access, DWORD sharing)
      : handle_(CreateFileW(path.wstring().c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

struct ScriptCase {
  const char* name;
  const char* directory;  // UTF-8
  const char* input;
  const char* output;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptNames : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptNames, ReadWriteAndNameTheFiles) {
  const ScratchDirectory scratch;
  const fs::path dir = scratch.Path() / PathOf(GetParam().directory);
  fs::create_directory(dir);
  const fs::path input = dir / PathOf(GetParam().input);
  const fs::path output = dir / PathOf(GetParam().output);
  const std::string bad = kBatch + "E,abc,8867.346\n";
  WriteFile(input, bad);

  const ProgramResult result = RunProgram({"-q", Utf8(input), "-o", Utf8(output)});
  EXPECT_EQ(result.exitCode, 65) << result.err;
  EXPECT_EQ(ReadFile(output), RowsOfFailing(bad));
  // Diagnostics to a file are UTF-8, the name spelled as it was given.
  EXPECT_NE(result.err.find(Utf8(input) + ":6: column F1:"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptNames,
    testing::Values(ScriptCase{"cyrillic", "Кварцы", "партия 7.csv", "результат.csv"},
                    ScriptCase{"cjk", "水晶", "測定.csv", "結果.csv"},
                    ScriptCase{"greek_and_accents", "Ωμέγα", "café.csv", "Ergebnisse-ä.csv"},
                    ScriptCase{"outside_the_bmp", "𝔛tal", "😀.csv", "out 𝔛.csv"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedReading, ReadsAnInputAnotherProgramHoldsOpenForWriting) {
  const ScratchDirectory dir;
  WriteFile(dir / "c.csv", kBatch);
  // As a spreadsheet holds the file it shows: open for writing, others may read and write.
  const HeldOpen spreadsheet(dir / "c.csv", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(spreadsheet.Held());
  const ProgramResult result =
      RunProgram({"-q", Utf8(dir / "c.csv"), "-o", Utf8(dir / "out.csv")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadFile(dir / "out.csv"), RowsOf(kBatch));
}

TEST(OutputsTogether, ReplacesEveryOldFileAndLeavesNothingElse) {
  const ScratchDirectory dir;
  WriteFile(dir / "c.csv", kBatch);
  for (const char* name : {"out.csv", "sets.csv", "spread.svg"}) WriteFile(dir / name, "old\n");
  const ProgramResult result =
      RunProgram({"-q", Utf8(dir / "c.csv"), "-o", Utf8(dir / "out.csv"), "--set-size", "2",
                  "--tolerance", "10", "--sets-out", Utf8(dir / "sets.csv"), "--plot",
                  Utf8(dir / "spread.svg")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(ReadFile(dir / "out.csv"), "old\n");
  EXPECT_TRUE(ReadFile(dir / "sets.csv").starts_with("set,")) << ReadFile(dir / "sets.csv");
  EXPECT_NE(ReadFile(dir / "spread.svg").find("</svg>"), std::string::npos);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"c.csv", "out.csv", "sets.csv", "spread.svg"}));
}

TEST(OutputsTogether, ATargetHeldAgainstReplacementLeavesEveryOldFile) {
  const ScratchDirectory dir;
  WriteFile(dir / "c.csv", kBatch);
  WriteFile(dir / "out.csv", "old rows\n");
  WriteFile(dir / "sets.csv", "old sets\n");
  // A spreadsheet showing the sets file lets others read it, not replace it.
  const HeldOpen spreadsheet(dir / "sets.csv", GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(spreadsheet.Held());
  const ProgramResult result =
      RunProgram({"-q", Utf8(dir / "c.csv"), "-o", Utf8(dir / "out.csv"), "--set-size", "2",
                  "--tolerance", "10", "--sets-out", Utf8(dir / "sets.csv")});
  EXPECT_EQ(result.exitCode, 74) << result.err;
  EXPECT_NE(result.err.find("sets.csv: cannot replace: "), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(dir / "out.csv"), "old rows\n");
  EXPECT_EQ(ReadFile(dir / "sets.csv"), "old sets\n");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"c.csv", "out.csv", "sets.csv"}));
}

// Whether the directory holds a temporary of the program beside the file `target`.
bool HoldsTemporary(const ScratchDirectory& dir, const std::string& target) {
  for (const std::string& name : dir.Names()) {
    if (name.starts_with("." + target + ".")) return true;
  }
  return false;
}

struct ConsoleEvent {
  const char* name;
  int signal;  // as RunningProgram sends it: SIGINT is Ctrl+C, SIGBREAK Ctrl+Break
};

void PrintTo(const ConsoleEvent& c, std::ostream* os) { *os << c.name; }

class Interrupted : public testing::TestWithParam<ConsoleEvent> {};

TEST_P(Interrupted, LeavesTheOldFileAndNoTemporary) {
  const ScratchDirectory dir;
  WriteFile(dir / "out.csv", "old rows\n");
  RunningProgram program({"-q", "-", "-o", Utf8(dir / "out.csv")});
  program.Write(kBatch);
  // The run is under way once its output's file exists beside the target.
  while (!HoldsTemporary(dir, "out.csv")) SwitchToThread();
  program.Signal(GetParam().signal);
  const ProgramResult result = program.Wait();
  EXPECT_EQ(static_cast<unsigned>(result.exitCode), STATUS_CONTROL_C_EXIT) << result.err;
  EXPECT_EQ(ReadFile(dir / "out.csv"), "old rows\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.csv"});
}

INSTANTIATE_TEST_SUITE_P(Console, Interrupted,
                         // Wine 8 sends no Ctrl+Break to another process (ERROR_INVALID_HANDLE):
                         // it reaches the same handler as Ctrl+C on Windows, untested here.
                         testing::Values(ConsoleEvent{"ctrl_c", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows enough to overfill any pipe's buffer (4 KiB on Windows), each crystal of its own.
std::string ManyRows(int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += "X" + std::to_string(i) + ",8862.729,8867.343\n";
  return rows;
}

TEST(EndedFromOutside, LeavesNoTemporary) {
  const ScratchDirectory dir;
  RunningProgram program({"-q", "-", "-o", Utf8(dir / "out.csv")});
  // The program reads its input only once its output's temporary is made and marked to go with
  // the process; the file can be seen a moment before it is marked, and a process ended in that
  // moment leaves it. More input than the pipe holds is taken only once the program reads, so
  // the end comes after the mark.
  program.Write(kBatch + ManyRows(40000));
  ASSERT_TRUE(HoldsTemporary(dir, "out.csv"));
  // As Task Manager ends a process: no handler runs.
  program.Signal(SIGTERM);
  program.Wait();
  // The system removes the file as it closes the ended process's handles, which it may finish
  // after the process is reported ended: waited for, a minute at most.
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (!dir.Names().empty() && GetTickCount64() < deadline) SwitchToThread();
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;  // "DIR/" stands for the scratch directory
  const char* said;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, AsAUsageError) {
  const ScratchDirectory dir;
  WriteFile(dir / "c.csv", kBatch);
  std::vector<std::string> args;
  for (std::string arg : GetParam().args) {
    if (arg.starts_with("DIR/")) arg = Utf8(dir / arg.substr(4));
    args.push_back(arg);
  }
  const ProgramResult result = RunProgram(args);
  EXPECT_EQ(result.exitCode, 64) << result.err;
  EXPECT_NE(result.err.find(GetParam().said), std::string::npos) << result.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"c.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Names, Refused,
    testing::Values(
        // Windows' names are case-insensitive: one file, whether it exists or not.
        RefusedCase{"outputs_differing_in_case",
                    {"DIR/c.csv", "-o", "DIR/out.csv", "--plot", "DIR/OUT.CSV.svg", "--set-size",
                     "2", "--tolerance", "10", "--sets-out", "DIR/Out.Csv.svg"},
                    "name one file"},
        RefusedCase{"sets_out_as_the_input_in_capitals",
                    {"DIR/c.csv", "--set-size", "2", "--tolerance", "10", "--sets-out",
                     "DIR/C.CSV"},
                    "names the input file"},
        // A named pipe is looked at by its name alone: opening it would connect to it.
        RefusedCase{"outputs_on_one_named_pipe",
                    {"DIR/c.csv", "-o", "\\\\.\\pipe\\ldfo-spread", "--plot",
                     "//./PIPE/LDFO-SPREAD"},
                    "name one file"},
        RefusedCase{"png", {"DIR/c.csv", "--plot", "DIR/spread.png"}, "name it with .svg"},
        RefusedCase{"pdf", {"DIR/c.csv", "--plot", "DIR/spread.PDF"}, "name it with .svg"},
        RefusedCase{"no_picture", {"DIR/c.csv", "--plot", "DIR/spread.txt"},
                    "its name ends in .svg"}),
    [](const auto& info) { return std::string(info.param.name); });

// A diagnostic on a console reads right whatever the console's code page: the program writes it
// as UTF-16. The program runs on a console of its own, which the test joins and sets to the US
// code page 437 while the program waits for its input, a named pipe named in Cyrillic and CJK
// (so the diagnostic, which names the input, holds them), and reads back once it has ended.
TEST(ConsoleText, ShowsCyrillicAndCjkNamesInAnyCodePage) {
  const std::wstring pipeName =
      L"\\\\.\\pipe\\Кварцы 水晶 " + std::to_wstring(GetCurrentProcessId());
  const HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  std::wstring line = L"\"" + ProgramPath().wstring() + L"\" -q -o NUL \"" + pipeName + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_NE(CreateProcessW(ProgramPath().wstring().c_str(), line.data(), nullptr, nullptr, FALSE,
                           CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process),
            0);
  // The program has opened its input: it is running, on its console, and waits for the rows.
  const bool connected = ConnectNamedPipe(pipe, nullptr) != 0 || GetLastError() == ERROR_PIPE_CONNECTED;
  FreeConsole();
  const bool joined = AttachConsole(process.dwProcessId) != 0;
  if (joined) SetConsoleOutputCP(437);
  const std::string rows = "F1,F2\nx,1\n";
  DWORD written = 0;
  ::WriteFile(pipe, rows.data(), static_cast<DWORD>(rows.size()), &written, nullptr);
  CloseHandle(pipe);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_TRUE(connected);
  ASSERT_TRUE(joined) << GetLastError();
  EXPECT_EQ(code, 65u);
  EXPECT_EQ(GetConsoleOutputCP(), 437u);

  const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_NE(GetConsoleScreenBufferInfo(screen, &info), 0);
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  std::wstring text(cells, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(screen, text.data(), cells, COORD{0, 0}, &read);
  CloseHandle(screen);
  FreeConsole();
  // The lines as the console holds them, each as wide as the screen: joined for the search.
  std::wstring joinedText;
  for (std::size_t at = 0; at < text.size(); at += static_cast<std::size_t>(info.dwSize.X)) {
    std::wstring row = text.substr(at, static_cast<std::size_t>(info.dwSize.X));
    joinedText += row;
  }
  EXPECT_NE(joinedText.find(pipeName + L":2: column F1: 'x' is not a valid floating point value."),
            std::wstring::npos)
      << Utf8(fs::path(text.substr(0, 400)));
}

}  // namespace
}  // namespace ldfo::batch::test
