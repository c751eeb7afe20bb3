// The exact extended path against the C library path, pair by pair in one run.

#include <benchmark/benchmark.h>

#include "NaivePath.h"
#include "calc/Calculate.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"

namespace {

void Exact_Calculate(benchmark::State& state) {
  ldfo::ResetFloatUnit();
  ldfo::SetDecimalSeparator(U',');
  for (auto _ : state)
    benchmark::DoNotOptimize(ldfo::Calculate("22", "360", "220", "6,3", "8862,729", "8867,343"));
}
BENCHMARK(Exact_Calculate);

void Naive_Calculate(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(naive::Calculate("22", "360", "220", "6.3", "8862.729", "8867.343"));
}
BENCHMARK(Naive_Calculate);

const char* const kTexts[] = {"8862,729", "22", "1,5E-10", "39,47841760411130355"};
const char* const kDotTexts[] = {"8862.729", "22", "1.5E-10", "39.47841760411130355"};

void Exact_NumberFromText(benchmark::State& state) {
  ldfo::SetDecimalSeparator(U',');
  const char* text = kTexts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(ldfo::NumberFromText(text));
}
BENCHMARK(Exact_NumberFromText)->DenseRange(0, 3);

void Naive_NumberFromText(benchmark::State& state) {
  const char* text = kDotTexts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(naive::NumberFromText(text));
}
BENCHMARK(Naive_NumberFromText)->DenseRange(0, 3);

const double kValues[] = {10.0965727045986, 8861.73815068832, 1.2345e-6, 1e100};

void Exact_GeneralNumberText(benchmark::State& state) {
  ldfo::ResetFloatUnit();
  const ldfo::Extended v = ldfo::fp::Widen(kValues[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(ldfo::GeneralNumberText(v, 7));
}
BENCHMARK(Exact_GeneralNumberText)->DenseRange(0, 3);

void Naive_GeneralNumberText(benchmark::State& state) {
  const long double v = kValues[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(naive::GeneralNumberText(v, 7));
}
BENCHMARK(Naive_GeneralNumberText)->DenseRange(0, 3);

}  // namespace
