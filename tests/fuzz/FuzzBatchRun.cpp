// libFuzzer target: a whole run of ldfo-batch on any bytes (BatchRunCheck.h says what must
// hold). A violation is reported and aborts, so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BatchRunCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string problem =
      ldfo::fuzz::CheckBatchRun({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "ldfo-batch run: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
