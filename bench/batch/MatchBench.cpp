// Matching a million crystals into sets of eight against sorting the same million by Fo, in one
// run: the matching sorts too, so the sort is the floor it is held to (at most 1.5 times it).
//
//   build/bench/batch/match_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "batch/match/Matching.h"

namespace {

constexpr std::size_t kCrystals = 1'000'000;

// A large batch of one nominal frequency: Fo normally spread, sigma 200 Hz around 10 MHz; Ld and
// Cq as such crystals have them.
const std::vector<ldfo::batch::MatchCrystal>& Batch() {
  static const std::vector<ldfo::batch::MatchCrystal> batch = [] {
    std::mt19937_64 random(1'000'000);
    std::normal_distribution<double> offsetHz(0.0, 200.0);
    std::normal_distribution<double> ld(18.2, 0.15);
    std::vector<ldfo::batch::MatchCrystal> crystals;
    crystals.reserve(kCrystals);
    for (std::size_t i = 0; i < kCrystals; ++i) {
      const double l = ld(random);
      crystals.push_back({i, 10'000.0 + offsetHz(random) / 1000.0, l, 13.9});
    }
    return crystals;
  }();
  return batch;
}

void Match_Sets(benchmark::State& state) {
  const auto& batch = Batch();
  const ldfo::batch::MatchBounds bounds{8, static_cast<double>(state.range(0)) / 1000.0,
                                        std::nullopt, std::nullopt};
  std::size_t sets = 0;
  for (auto _ : state) {
    const ldfo::batch::MatchOutcome outcome = ldfo::batch::MatchSets(batch, bounds);
    sets = outcome.sets.size();
    benchmark::DoNotOptimize(outcome.sets.data());
  }
  state.counters["sets"] = static_cast<double>(sets);
}
// A million crystals within a few hundred hertz lie a millihertz apart: tolerances from 1 mHz
// (few sets) to 50 Hz (a set for nearly every crystal).
BENCHMARK(Match_Sets)
    ->ArgName("tolerance_mHz")
    ->Arg(1)
    ->Arg(20)
    ->Arg(10'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond);

void Match_SetsCapped(benchmark::State& state) {
  const auto& batch = Batch();
  const ldfo::batch::MatchBounds bounds{8, 10.0, static_cast<std::size_t>(state.range(0)),
                                        std::nullopt};
  for (auto _ : state) benchmark::DoNotOptimize(ldfo::batch::MatchSets(batch, bounds).sets.data());
}
BENCHMARK(Match_SetsCapped)->Arg(10)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The floor: the crystals sorted by Fo, copied first outside the timing.
void Sort_ByFo(benchmark::State& state) {
  const auto& batch = Batch();
  std::vector<ldfo::batch::MatchCrystal> copy;
  for (auto _ : state) {
    state.PauseTiming();
    copy = batch;
    state.ResumeTiming();
    std::sort(copy.begin(), copy.end(),
              [](const auto& a, const auto& b) { return a.foKHz < b.foKHz; });
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(Sort_ByFo)->Unit(benchmark::kMillisecond);

}  // namespace
