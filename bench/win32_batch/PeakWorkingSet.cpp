// peak_working_set.exe PROGRAM [ARGS...]: runs PROGRAM with the arguments as given and prints
// its peak working set in KiB (GetProcessMemoryInfo once it has ended) and its exit code.

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  for (const wchar_t c : arg) {
    if (c == L'"') line += L'\\';
    line += c;
  }
  line += L'"';
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: peak_working_set PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  std::wstring line;
  for (int i = 1; i < argc; ++i) AppendQuoted(line, argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(argv[1], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    std::fprintf(stderr, "cannot start the program: %lu\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters) == 0 ||
      counters.PeakWorkingSetSize == 0) {
    // Wine answers for an ended process only while its server still holds the figures.
    std::fprintf(stderr, "no memory figures for the ended program: %lu\n", GetLastError());
    return 3;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("%zu %lu\n", counters.PeakWorkingSetSize / 1024, code);
  return 0;
}
