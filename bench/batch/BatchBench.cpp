// ldfo-batch's cost per row against Calculate alone on the same texts, in one run: the reading
// and writing around the core must come to little (at most 1.5 times Calculate per row).
//
//   Calculate/rows     Calculate on each row's six texts (the fixture's four and F1, F2)
//   BatchRun/rows      the whole run of ldfo-batch in-process: the file read, every row computed
//                      and written to /dev/null, through the program's own reader and writer
//
//   build/bench/batch/batch_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// bench/batch/run.sh adds the whole process (hyperfine) and its peak memory at 10^4 and 10^6 rows.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "calc/Calculate.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"

namespace {

struct Row {
  std::string id, f1, f2;
};

// A batch of 8.86 MHz crystals as a counter reads them to the hertz: F1 spread by a few hundred
// hertz, F2 - F1 near 4.6 kHz.
std::vector<Row> MakeRows(std::size_t count) {
  std::mt19937_64 random(8862729);
  std::normal_distribution<double> offsetHz(0.0, 150.0), pullHz(4614.0, 20.0);
  std::vector<Row> rows;
  rows.reserve(count);
  char f1[32], f2[32];
  for (std::size_t i = 0; i < count; ++i) {
    const double a = 8862729.0 + std::round(offsetHz(random));
    const double b = a + std::round(pullHz(random));
    std::snprintf(f1, sizeof f1, "%.3f", a / 1000);
    std::snprintf(f2, sizeof f2, "%.3f", b / 1000);
    rows.push_back({"X" + std::to_string(100000 + i), f1, f2});
  }
  return rows;
}

// The same rows as a CSV file, written once for all repetitions.
std::string CsvFile(const std::vector<Row>& rows) {
  const std::string path = "/tmp/ldfo-batch-bench-" + std::to_string(getpid()) + ".csv";
  std::ofstream file(path, std::ios::binary);
  file << "id,F1,F2\n";
  for (const Row& r : rows) file << r.id << ',' << r.f1 << ',' << r.f2 << '\n';
  return path;
}

const std::vector<Row>& Rows(std::size_t count) {
  static std::vector<Row> rows;
  if (rows.size() != count) rows = MakeRows(count);
  return rows;
}

void Calculate(benchmark::State& state) {
  ldfo::ResetFloatUnit();
  ldfo::SetDecimalSeparator(U'.');
  const std::vector<Row>& rows = Rows(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (const Row& r : rows) {
      benchmark::DoNotOptimize(ldfo::Calculate("22", "360", "220", "6.3", r.f1, r.f2));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

void BatchRun(benchmark::State& state) {
  ldfo::ResetFloatUnit();
  const std::vector<Row>& rows = Rows(static_cast<std::size_t>(state.range(0)));
  const std::string path = CsvFile(rows);
  ldfo::batch::BatchOptions options;
  options.input = path;
  options.output = "/dev/null";
  options.quiet = true;  // the summary would end every iteration on standard error
  for (auto _ : state) {
    benchmark::DoNotOptimize(ldfo::batch::RunBatch(options));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
  std::remove(path.c_str());
}

constexpr std::int64_t kRows = 1'000'000;
BENCHMARK(Calculate)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BatchRun)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
