// libFuzzer target: Calculate on any six texts with any separator (CalculateCheck.h says what
// must hold). A violation is reported and aborts, so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CalculateCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string problem =
      ldfo::fuzz::CheckCalculate({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "Calculate: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
