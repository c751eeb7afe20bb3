#pragma once
// A small deterministic generator (SplitMix64), so that every run of a sweep with the same seed
// sees the same operands and a mismatch can be reproduced.

#include <cstdint>

namespace ldfo::portable_test {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    // The increment is 2^64 divided by the golden ratio, the multipliers those of SplitMix64.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n) for n > 0 (the slight bias of the modulo is of no concern here).
  std::uint64_t Below(std::uint64_t n) { return Next() % n; }
  // Uniform in [lo, hi].
  std::int64_t Between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
  }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  bool Coin() { return (Next() >> 63) != 0; }

 private:
  std::uint64_t state_;
};

}  // namespace ldfo::portable_test
