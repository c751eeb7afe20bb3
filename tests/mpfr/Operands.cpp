/*
 * Supplies test operands as a fixed list of format boundaries and as random values from one
 * engine. Significand shapes the 64 bits, Normal and Subnormal add sign and exponent, Finite and
 * Any choose among them by percentage, and Near narrows the exponent. Each draw advances the same
 * engine, so adding, dropping or reordering one changes the later operands of a given seed.
 */
#include "Operands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "MpfrValue.h"

namespace ldfo::reference {

namespace {
constexpr std::uint64_t kAllOnes = ~0ULL;
constexpr int kLargestBiased = 0x7FFE;

// Base 0 accepts decimal, hex such as 0x10 and octal such as 010. Unset or empty text gives the
// fallback, while text that does not start with a number gives 0.
std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 0);
}
}  // namespace

Extended Exact(bool negative, std::uint64_t integer, long exponent2) {
  // 64 bits of precision hold any std::uint64_t, so nothing is rounded here and ExtendedFrom
  // decides whether the value fits. Negating last also turns a zero into minus zero.
  MpfrValue v(64);
  {
    const ExponentRange wide = ExponentRange::Unbounded();
    mpfr_set_uj_2exp(v.get(), integer, exponent2, MPFR_RNDN);
    if (negative) mpfr_neg(v.get(), v.get(), MPFR_RNDN);
  }
  return ExtendedFrom(v.get());
}

std::vector<Extended> BoundaryOperands() {
  const std::vector<Extended> positive = {
      MakeExtended(0x0000, 0),  // zero
      MakeExtended(0x0000, 1),  // smallest subnormal, 2^-16445
      MakeExtended(0x0000, 2),
      MakeExtended(0x0000, 0x4000000000000000ULL),  // 2^-16383, the top subnormal binade
      MakeExtended(0x0000, 0x7FFFFFFFFFFFFFFFULL),  // largest subnormal
      MakeExtended(0x0001, kIntegerBit),            // smallest normal, 2^-16382
      MakeExtended(0x0001, kIntegerBit | 1),
      MakeExtended(0x0002, kIntegerBit),
      MakeExtended(0x3FBF, kIntegerBit),            // 2^-64: half the last place of one
      MakeExtended(0x3FFE, kIntegerBit),            // 0.5
      MakeExtended(0x3FFE, kAllOnes),               // one less half its last place
      MakeExtended(0x3FFF, kIntegerBit),            // one
      MakeExtended(0x3FFF, kIntegerBit | 1),        // one plus its last place
      MakeExtended(0x3FFF, 0xC000000000000000ULL),  // 1.5
      MakeExtended(0x4000, kIntegerBit),            // 2
      MakeExtended(0x4000, 0xC000000000000000ULL),  // 3
      MakeExtended(0x4002, 0xA000000000000000ULL),  // 10
      MakeExtended(0x3FFB, 0xCCCCCCCCCCCCCCCDULL),  // the nearest value to 0.1
      MakeExtended(0x403E, kIntegerBit),            // 2^63, the last value with a unit place
      MakeExtended(0x403E, kAllOnes),               // 2^64 - 1
      MakeExtended(0x403F, kIntegerBit),            // 2^64
      MakeExtended(0x3C01, kIntegerBit),            // smallest normal double, 2^-1022
      MakeExtended(0x3BCD, kIntegerBit),            // smallest subnormal double, 2^-1074
      MakeExtended(0x3BCC, kIntegerBit),            // half of it: rounds to zero as a double
      MakeExtended(0x3BCC, kIntegerBit | 1),        // just above half: rounds up
      MakeExtended(0x43FE, 0xFFFFFFFFFFFFF800ULL),  // largest double
      MakeExtended(0x43FE, 0xFFFFFFFFFFFFFC00ULL),  // largest double plus half its place
      MakeExtended(0x43FE, 0xFFFFFFFFFFFFFBFFULL),  // just below that tie
      MakeExtended(0x43FF, kIntegerBit),            // 2^1024
      MakeExtended(0x7FFE, kIntegerBit),            // 2^16383
      MakeExtended(0x7FFE, kAllOnes - 1),
      MakeExtended(0x7FFE, kAllOnes),               // largest finite
      MakeExtended(0x7FFF, kIntegerBit),            // infinity
      MakeExtended(0x7FFF, 0xC000000000000000ULL),  // quiet NaN
      MakeExtended(0x7FFF, 0xA000000000000000ULL),  // signalling NaN
  };
  std::vector<Extended> all;
  for (const Extended& x : positive) {
    all.push_back(x);
    all.push_back(Negate(x));
  }
  return all;
}

std::size_t SweepCount(std::size_t fast) {
  // A scale of 0 counts as 1, so the variable cannot empty a sweep; 20000 with a scale of 50 runs
  // 1000000 cases.
  return fast * static_cast<std::size_t>(
                    std::max<std::uint64_t>(1, EnvironmentNumber("LDFO_SWEEP_SCALE", 1)));
}

std::uint64_t SweepSeed(std::uint64_t base) {
  return base ^ EnvironmentNumber("LDFO_SWEEP_SEED", 0);
}

std::uint64_t OperandSource::Bits() { return engine_(); }

std::uint64_t OperandSource::Below(std::uint64_t bound) {
  // The distribution includes both ends, hence bound - 1; bound must be at least 1.
  return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(engine_);
}

long OperandSource::Between(long lo, long hi) {
  return std::uniform_int_distribution<long>(lo, hi)(engine_);
}

std::uint64_t OperandSource::Significand() {
  std::uint64_t s;
  switch (Below(4)) {
    case 0: {  // a run of ones from bit a down to bit b, the rest zeros or random
      const int a = static_cast<int>(Below(64));
      const int b = static_cast<int>(Below(static_cast<std::uint64_t>(a) + 1));
      // With a = 5 and b = 2 the first mask is 0x3F and the second clears bits 1 and 0, which
      // leaves 0x3C. As b <= a <= 63, no shift reaches the width of the type.
      s = (kAllOnes >> (63 - a)) & (kAllOnes << b);
      if (Coin()) s ^= Bits() & ((1ULL << b) - 1);
      break;
    }
    case 1: {  // a run of zeros inside ones
      const int a = static_cast<int>(Below(64));
      const int b = static_cast<int>(Below(static_cast<std::uint64_t>(a) + 1));
      // For a = 5 and b = 2 this is 0xFFFFFFFFFFFFFFC3. A run that reaches bit 63 clears the
      // integer bit, which the return sets again.
      s = ~((kAllOnes >> (63 - a)) & (kAllOnes << b));
      break;
    }
    case 2:  // few bits set
      s = (1ULL << Below(64)) | (1ULL << Below(64));
      break;
    default:
      s = Bits();
  }
  return s | kIntegerBit;
}

Extended OperandSource::Normal(int biasedExponent) {
  // Drawn in its own statement because C++ leaves the order of argument evaluation open, and both
  // draws take from the same engine.
  const std::uint16_t sign = Coin() ? kExtendedSignBit : 0;
  return MakeExtended(static_cast<std::uint16_t>(sign | biasedExponent), Significand());
}

Extended OperandSource::Subnormal() {
  const int width = static_cast<int>(Between(1, 63));
  // The integer bit lands on bit width - 1, so the result has exactly width bits: 1 for width 1,
  // and a top bit of 62 for width 63.
  std::uint64_t s = Significand() >> (64 - width);
  if (s == 0) s = 1;
  return MakeExtended(Coin() ? kExtendedSignBit : 0, s);
}

Extended OperandSource::Finite() {
  // The shares are 2% zeros, 5% subnormals, 5% near the bottom, 5% near the top, 23% around one
  // and 60% over all normal exponents. Uniform exponents alone would hit the 141 around the bias
  // less than once in 200 draws.
  const std::uint64_t pick = Below(100);
  if (pick < 2) return MakeExtended(Coin() ? kExtendedSignBit : 0, 0);
  if (pick < 7) return Subnormal();
  if (pick < 12) return Normal(static_cast<int>(Between(1, 80)));  // near the bottom
  if (pick < 17) return Normal(static_cast<int>(Between(kLargestBiased - 80, kLargestBiased)));
  if (pick < 40) return Normal(static_cast<int>(Between(kExtendedBias - 70, kExtendedBias + 70)));
  return Normal(static_cast<int>(Between(1, kLargestBiased)));
}

Extended OperandSource::Any() {
  const std::uint64_t pick = Below(100);
  const std::uint16_t sign = Coin() ? kExtendedSignBit : 0;
  if (pick < 2) return MakeExtended(sign | kExtendedExponentMask, kIntegerBit);
  // Bit 62 separates the kinds of NaN: set here for a quiet one, cleared below for a signalling
  // one.
  if (pick < 3) return MakeExtended(sign | kExtendedExponentMask, Significand() | (1ULL << 62));
  if (pick < 4) {
    std::uint64_t s = Significand() & ~(1ULL << 62);
    if (s == kIntegerBit) s |= 1;  // not the infinity's pattern
    return MakeExtended(sign | kExtendedExponentMask, s);
  }
  return Finite();
}

Extended OperandSource::Near(Extended x, int spread) {
  // Zeros and subnormals carry biased exponent 0 but share the scale of exponent 1.
  const int e = std::max(BiasedExponent(x), 1);
  const int lo = std::max(1, e - spread);
  const int hi = std::min(kLargestBiased, e + spread);
  // With e = 3 and spread 10 the window is cut to 1 to 13, and a quarter of the draws go below it
  // to the subnormals.
  if (e - spread < 1 && Below(4) == 0) return Subnormal();
  return Normal(static_cast<int>(Between(lo, hi)));
}

}  // namespace ldfo::reference
