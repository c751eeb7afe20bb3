// The calculation core with the x87 operations against the same core with the portable ones, in
// one run: Calculate with the window's default texts, the two conversions, and the raw operations
// one by one. The portable core is meant to stay within three times the native one on Calculate.
//
//   build/bench/portable/portable_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <bit>

#include "BenchCore.h"

namespace {

using bench_core::Bits;
using bench_core::Core;

// Operands from the default measurement: F1 and the load capacitance of its first step.
const double kF1 = 8862.729;
const double kCLoad1 = 142.851724137931;

Bits Widen(const Core& core, double d) {
  unsigned f;
  return core.fromDouble(d, f);
}

void Calculate(benchmark::State& state, const Core* core) {
  core->prepare();
  for (auto _ : state)
    benchmark::DoNotOptimize(core->calculate("22", "360", "220", "6,3", "8862,729", "8867,343"));
}

void NumberFromText(benchmark::State& state, const Core* core) {
  core->prepare();
  for (auto _ : state) benchmark::DoNotOptimize(core->numberFromText("8862,729"));
}

void GeneralNumberText(benchmark::State& state, const Core* core) {
  core->prepare();
  const Bits v = Widen(*core, 8861.73815068832);
  for (auto _ : state) benchmark::DoNotOptimize(core->generalNumberText(v, 7));
}

void Binary(benchmark::State& state, const Core* core, Bits (*Core::*op)(Bits, Bits, unsigned&)) {
  core->prepare();
  Bits a = Widen(*core, kF1), b = Widen(*core, kCLoad1);
  unsigned f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize((core->*op)(a, b, f));
  }
}

void Add(benchmark::State& state, const Core* core) { Binary(state, core, &Core::add); }
void Multiply(benchmark::State& state, const Core* core) { Binary(state, core, &Core::multiply); }
void Divide(benchmark::State& state, const Core* core) { Binary(state, core, &Core::divide); }

void Unary(benchmark::State& state, const Core* core, Bits (*Core::*op)(Bits, unsigned&)) {
  core->prepare();
  Bits a = Widen(*core, kF1 * 1.5);  // with a fraction of one half and more: FRNDINT rounds
  unsigned f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize((core->*op)(a, f));
  }
}

void SquareRoot(benchmark::State& state, const Core* core) {
  Unary(state, core, &Core::squareRoot);
}
void RoundToInteger(benchmark::State& state, const Core* core) {
  Unary(state, core, &Core::roundToInteger);
}

void FromDouble(benchmark::State& state, const Core* core) {
  double d = kF1;
  unsigned f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(core->fromDouble(d, f));
  }
}

void ToDouble(benchmark::State& state, const Core* core) {
  Bits a = Widen(*core, kF1);
  unsigned f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(core->toDouble(a, f));
  }
}

#if LDFO_BENCH_HAVE_NATIVE
#define LDFO_BOTH(fn)                                      \
  BENCHMARK_CAPTURE(fn, native, &bench_core::kNativeCore); \
  BENCHMARK_CAPTURE(fn, portable, &bench_core::kPortableCore)
#else
#define LDFO_BOTH(fn) BENCHMARK_CAPTURE(fn, portable, &bench_core::kPortableCore)
#endif

LDFO_BOTH(Calculate);
LDFO_BOTH(NumberFromText);
LDFO_BOTH(GeneralNumberText);
LDFO_BOTH(Add);
LDFO_BOTH(Multiply);
LDFO_BOTH(Divide);
LDFO_BOTH(SquareRoot);
LDFO_BOTH(RoundToInteger);
LDFO_BOTH(FromDouble);
LDFO_BOTH(ToDouble);

}  // namespace

BENCHMARK_MAIN();
