// libFuzzer target: NumberFromText on any text with any separator and any caller's control
// word (NumberFromTextCheck.h says what must hold). A violation is reported and aborts, so that
// libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "NumberFromTextCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string problem =
      ldfo::fuzz::CheckNumberFromText({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "NumberFromText: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
