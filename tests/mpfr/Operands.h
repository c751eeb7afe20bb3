#pragma once
// Operands for the exact-arithmetic checks: the boundary values of the extended format, exact
// values built from an integer and a power of two, and reproducible random operands spread over
// every exponent, with significands that often hold long runs of ones or zeros (where carries
// and rounding ties live).

#include <cstdint>
#include <random>
#include <vector>

#include "calc/float/Extended.h"

namespace ldfo::reference {

// The extended value integer · 2^exponent2, negated when `negative`; it must be representable
// exactly (normal or subnormal), else std::logic_error.
Extended Exact(bool negative, std::uint64_t integer, long exponent2);

// Signed zeros, the smallest and largest subnormals, the smallest normals, one and its
// neighbours, small integers, the limits of the double format, the largest finite values,
// infinities and both kinds of NaN.
std::vector<Extended> BoundaryOperands();

// How many random cases a sweep runs: `fast` times the factor in the environment variable
// LDFO_SWEEP_SCALE (1 when unset), so that one binary serves the quick run in CTest and the
// long run by hand.
std::size_t SweepCount(std::size_t fast);
// The seed of a sweep: `base`, mixed with LDFO_SWEEP_SEED when that is set, so that a long run
// can cover other operands than the quick one.
std::uint64_t SweepSeed(std::uint64_t base);

class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t Bits();                      // uniform 64 bits
  std::uint64_t Significand();               // integer bit set; random or runs of equal bits
  std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound)
  long Between(long lo, long hi);            // uniform in [lo, hi]
  bool Coin() { return (Bits() & 1) != 0; }

  Extended Normal(int biasedExponent);  // random sign and significand
  Extended Subnormal();
  Extended Finite();  // normal over every exponent, sometimes subnormal or zero
  Extended Any();     // Finite(), and now and then an infinity or a NaN
  // A finite value whose exponent lies within `spread` of x's (clamped to the format).
  Extended Near(Extended x, int spread);

 private:
  std::mt19937_64 engine_;
};

}  // namespace ldfo::reference
