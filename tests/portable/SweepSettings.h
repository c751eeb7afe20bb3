#pragma once
// How big the sweeps are and where their generator starts. CTest runs them at scale 1, a few
// seconds in all; a long run is the same test binary with a larger scale, by hand:
//   portable_tests --scale=200 --seed=7

#include <cstdint>

namespace ldfo::portable_test {

struct SweepSettings {
  std::uint64_t scale = 1;
  std::uint64_t seed = 0x1d0f0;  // any fixed value; a run is reproduced by giving it again
};

SweepSettings& Settings();

}  // namespace ldfo::portable_test
