// Every input kept for the fuzz targets, the seed corpus and the regressions the fuzzers found,
// run through the same checks as the fuzzers run, in the ordinary build (and so also under the
// sanitizers and on the portable arithmetic): what once failed is checked on every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BatchRunCheck.h"
#include "CalculateCheck.h"
#include "CsvReaderCheck.h"
#include "NumberFromTextCheck.h"

namespace ldfo::fuzz {
namespace {

namespace fs = std::filesystem;

struct KeptInput {
  std::string name;    // for the test's name: where it is kept, the target and the file
  std::string target;  // "number_from_text", "calculate", "batch_run" or "csv_reader"
  fs::path file;
};
void PrintTo(const KeptInput& p, std::ostream* os) { *os << p.name; }

std::vector<KeptInput> CollectKeptInputs() {
  std::vector<KeptInput> all;
  for (const char* kept : {"corpus", "regressions"}) {
    for (const char* target : {"number_from_text", "calculate", "batch_run", "csv_reader"}) {
      const fs::path dir = fs::path(LDFO_FUZZ_INPUTS) / kept / target;
      if (!fs::is_directory(dir)) continue;
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const fs::path& f : files) {
        std::string name = std::string(kept) + "_" + target + "_" + f.filename().string();
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        all.push_back({name, target, f});
      }
    }
  }
  return all;
}

class KeptInputReplay : public ::testing::TestWithParam<KeptInput> {};

TEST_P(KeptInputReplay, StillHoldTheInvariants) {
  std::ifstream in(GetParam().file, std::ios::binary);
  ASSERT_TRUE(in) << GetParam().file;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string& target = GetParam().target;
  const std::string problem = target == "calculate"    ? CheckCalculate(bytes)
                              : target == "batch_run"  ? CheckBatchRun(bytes)
                              : target == "csv_reader" ? CheckCsvReader(bytes)
                                                       : CheckNumberFromText(bytes);
  EXPECT_EQ(problem, "") << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputReplay, ::testing::ValuesIn(CollectKeptInputs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ldfo::fuzz
