// libFuzzer target: the batch's CSV reader on any bytes (CsvReaderCheck.h says what must hold).
// A violation is reported and aborts, so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CsvReaderCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string problem =
      ldfo::fuzz::CheckCsvReader({reinterpret_cast<const char*>(data), size});
  if (!problem.empty()) {
    std::fprintf(stderr, "CSV reader: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
