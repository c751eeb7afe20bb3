// ldfo-batch's entry on Windows. wmain takes the arguments as UTF-16, as Windows holds them, so
// that file names in any script arrive whole whatever the code page for non-Unicode programs
// (and on every Windows, where the manifest's UTF-8 code page needs Windows 10 1903); they are
// turned into UTF-8 here, the batch's text everywhere else, and back into UTF-16 only at the
// file calls (Win32Text.h).

#include <string>
#include <vector>

#include "batch/CommandLine.h"
#include "batch/platform/Win32Text.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) args.push_back(ldfo::batch::platform::Utf8(argv[i]));
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  return ldfo::batch::RunCommandLine(argc, pointers.data());
}
