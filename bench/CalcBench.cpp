// The exact extended path against the C library path, pair by pair in one run.

#include <benchmark/benchmark.h>

#include "NaivePath.h"
#include "calc/Calculate.h"
#include "calc/CrystalModel.h"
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

// The doubles of the window's default texts.
ldfo::TCrystalInputs DefaultInputs() {
  ldfo::TCrystalInputs in;
  in.C1 = 22;
  in.C2 = 360;
  in.C3 = 220;
  in.Cs = 6.3;
  in.F1 = 8862.729;
  in.F2 = 8867.343;
  return in;
}

// The crystal model alone, on the doubles of the window's default texts: the extended steps with
// their one look at the conditions against the same formulas in double.
void Exact_CrystalModel(benchmark::State& state) {
  ldfo::ResetFloatUnit();
  ldfo::TCrystalInputs in = DefaultInputs();
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(ldfo::ComputeCrystalParameters(in));
  }
}
BENCHMARK(Exact_CrystalModel);

void Naive_CrystalModel(benchmark::State& state) {
  double in[] = {22, 360, 220, 6.3, 8862.729, 8867.343};
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(naive::CrystalModel(in[0], in[1], in[2], in[3], in[4], in[5]));
  }
}
BENCHMARK(Naive_CrystalModel);

// The same two with each run's F1 depending on the previous run's Fo (times zero, which the
// compiler may not fold away), so that runs cannot overlap: the latency of one model against the
// latency of the double formulas, where the pair above measures throughput.
void Exact_CrystalModelChained(benchmark::State& state) {
  ldfo::ResetFloatUnit();
  ldfo::TCrystalInputs in = DefaultInputs();
  for (auto _ : state) {
    const ldfo::TCrystalResults r = ldfo::ComputeCrystalParameters(in);
    in.F1 += r.Fo * 0.0;
    benchmark::DoNotOptimize(in);
  }
}
BENCHMARK(Exact_CrystalModelChained);

void Naive_CrystalModelChained(benchmark::State& state) {
  double in[] = {22, 360, 220, 6.3, 8862.729, 8867.343};
  for (auto _ : state) {
    const naive::Crystal r = naive::CrystalModel(in[0], in[1], in[2], in[3], in[4], in[5]);
    in[4] += r.fo * 0.0;
    benchmark::DoNotOptimize(in);
  }
}
BENCHMARK(Naive_CrystalModelChained);

const char* const kTexts[] = {"8862,729", "22", "1,5E-10", "39,47841760411130355"};
const char* const kDotTexts[] = {"8862.729", "22", "1.5E-10", "39.47841760411130355"};

// The window hands each field's text over with its length (a QByteArray's view), so the text's
// view is made once, outside the loop; strtold takes its text as it always does, NUL-terminated.
void Exact_NumberFromText(benchmark::State& state) {
  ldfo::SetDecimalSeparator(U',');
  const std::string_view text = kTexts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(ldfo::NumberFromText(text));
}

// The same texts with their length found anew each time, as the loop measured it before.
void Exact_NumberFromCString(benchmark::State& state) {
  ldfo::SetDecimalSeparator(U',');
  const char* text = kTexts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(ldfo::NumberFromText(text));
}
BENCHMARK(Exact_NumberFromCString)->DenseRange(0, 3);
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
