#include "OperandFamilies.h"

// Every draw from the generator is sequenced: a statement of its own, or in a conditional or on
// the left of a shift, never two in the arguments of one call or the operands of one operator.
// Compilers evaluate those in different orders on different processors, and the ARM cross-check
// (tests/cross) needs the same operands there as here.

#include <array>
#include <bit>
#include <limits>
#include <utility>

namespace ldfo::portable_test {

namespace {

constexpr std::int64_t kMaxFinite = 0x7FFE;  // the largest biased exponent of a finite number
constexpr std::uint64_t kQuiet = 1ULL << 62;
// How far beyond an edge the aimed families reach: a little more than one significand width, so
// that results run from the edge through the whole denormal range and down to zero.
constexpr std::int64_t kReach = 70;

Extended Pack(bool negative, std::int64_t biasedExponent, std::uint64_t significand) {
  return MakeExtended(static_cast<std::uint16_t>((negative ? kExtendedSignBit : 0) |
                                                 (biasedExponent & kExtendedExponentMask)),
                      significand);
}

std::int64_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

// A random exponent of a normal number: anywhere, near the bias (where the program computes),
// or near either end of the range.
std::int64_t NormalExponent(Random& random) {
  switch (random.Below(4)) {
    case 0:
      return random.Between(1, kMaxFinite);
    case 1:
      return random.Between(kExtendedBias - kReach, kExtendedBias + kReach);
    case 2:
      return random.Between(1, 1 + kReach);
    default:
      return random.Between(kMaxFinite - kReach, kMaxFinite);
  }
}

std::uint64_t DenormalSignificand(Random& random) {
  const std::uint64_t s = PatternedSignificand(random) >> random.Between(1, 63);
  return s == 0 ? 1 : s;
}

Extended Denormal(Random& random) {
  const bool negative = random.Coin();
  return Pack(negative, 0, DenormalSignificand(random));
}

Extended NaN(Random& random, bool quiet) {
  std::uint64_t payload = random.Coin() ? random.Next() : random.Next() >> random.Below(64);
  if (random.OneIn(8)) payload = 0;
  payload &= ~(kIntegerBit | kQuiet);
  if (!quiet && payload == 0) payload = 1;
  return Pack(random.Coin(), 0x7FFF, kIntegerBit | (quiet ? kQuiet : 0) | payload);
}

Extended Unsupported(Random& random) {
  const std::uint64_t s = random.Next() & ~kIntegerBit;
  const bool negative = random.Coin();
  switch (random.Below(3)) {
    case 0:
      return Pack(negative, random.Between(1, kMaxFinite), s);  // unnormal
    case 1:
      return Pack(negative, 0x7FFF, 0);  // pseudo-infinity
    default:
      return Pack(negative, 0x7FFF, s == 0 ? 1 : s);  // pseudo-NaN
  }
}

Extended Finite(Random& random) {
  switch (random.Below(8)) {
    case 0:
      return Pack(random.Coin(), 0, 0);
    case 1:
      return Denormal(random);
    default:
      return NormalWithExponent(random, NormalExponent(random));
  }
}

// The exponents of a and b for a product (sign +1) or quotient (sign -1) whose exponent lies at
// `target` (biased, before normalisation by one place).
void AimExponents(Random& random, std::int64_t target, int sign, std::int64_t& ea,
                  std::int64_t& eb) {
  if (sign > 0) {
    // ea + eb - 16383 = target
    const std::int64_t sum = target + kExtendedBias;
    ea = random.Between(Clamp(sum - kMaxFinite, 1, kMaxFinite), Clamp(sum - 1, 1, kMaxFinite));
    eb = Clamp(sum - ea, 1, kMaxFinite);
  } else {
    // ea - eb + 16383 = target
    const std::int64_t difference = target - kExtendedBias;
    ea = random.Between(Clamp(1 + difference, 1, kMaxFinite),
                        Clamp(kMaxFinite + difference, 1, kMaxFinite));
    eb = Clamp(ea - difference, 1, kMaxFinite);
  }
}

Operands Aimed(Random& random, std::int64_t lo, std::int64_t hi, int sign) {
  std::int64_t ea = 0, eb = 0;
  AimExponents(random, random.Between(lo, hi), sign, ea, eb);
  Operands o;
  o.a = NormalWithExponent(random, ea);
  o.b = NormalWithExponent(random, eb);
  // Now and then a denormal in place of the smaller operand, which the aim cannot express.
  if (random.OneIn(16)) o.b = Denormal(random);
  return o;
}

}  // namespace

std::uint64_t PatternedSignificand(Random& random) {
  switch (random.Below(7)) {
    case 0:
    case 1:
      return kIntegerBit | random.Next();
    case 2: {  // the integer bit and a few more: products and sums that are exact or ties
      std::uint64_t s = kIntegerBit;
      for (std::uint64_t n = random.Between(0, 3); n > 0; --n) s |= 1ULL << random.Below(63);
      return s;
    }
    case 3: {  // a short integer at the top: its trailing zeros make exact results and ties
      const int width = static_cast<int>(random.Between(1, 40));
      const std::uint64_t v = (random.Next() >> (64 - width)) | (1ULL << (width - 1));
      return v << (64 - width);
    }
    case 4:
      return ~0ULL << random.Below(64);  // a run of ones: carries through every place
    case 5:
      return kIntegerBit | (random.Next() >> random.Between(1, 63));
    default: {  // ones below the integer bit, perhaps with the last one cleared
      const std::uint64_t ones = ~0ULL >> random.Between(1, 63);
      return kIntegerBit | (ones ^ (random.Coin() ? 1 : 0));
    }
  }
}

Extended NormalWithExponent(Random& random, std::int64_t biasedExponent) {
  const bool negative = random.Coin();
  return Pack(negative, Clamp(biasedExponent, 1, kMaxFinite), PatternedSignificand(random));
}

Extended AnyOperand(Random& random) {
  const std::uint64_t roll = random.Below(100);
  if (roll < 6) return Pack(random.Coin(), 0, 0);
  if (roll < 16) return Denormal(random);
  if (roll < 19) {  // pseudo-denormal
    const bool negative = random.Coin();
    return Pack(negative, 0, PatternedSignificand(random));
  }
  if (roll < 74) return NormalWithExponent(random, NormalExponent(random));
  if (roll < 78) return Pack(random.Coin(), 0x7FFF, kIntegerBit);
  if (roll < 84) return NaN(random, true);
  if (roll < 90) return NaN(random, false);
  if (roll < 96) return Unsupported(random);
  const std::uint64_t significand = random.Next();
  return MakeExtended(static_cast<std::uint16_t>(random.Next()), significand);
}

std::uint64_t AnyDoubleBits(Random& random) {
  const std::uint64_t sign = random.Coin() ? 1ULL << 63 : 0;
  const std::uint64_t fraction = random.Next() >> 12;
  constexpr std::uint64_t kQuietDouble = 1ULL << 51;
  switch (random.Below(8)) {
    case 0:
      return sign;  // zero
    case 1:
      return sign | (fraction == 0 ? 1 : fraction);  // subnormal
    case 2:
      return sign | (fraction >> random.Below(52)) | 1;  // small subnormal
    case 3:
      return sign | (0x7FFULL << 52);  // infinity
    case 4:
      return sign | (0x7FFULL << 52) | kQuietDouble | fraction;  // quiet NaN
    case 5:
      return sign | (0x7FFULL << 52) | ((fraction & ~kQuietDouble) | 1);  // signalling
    default:
      return random.Next();
  }
}

Extended BoundaryGridValue(std::uint64_t i) {
  static constexpr std::array<std::int64_t, 20> kExponents = {
      0,
      1,
      2,
      63,
      64,
      65,  // denormal range and its edge
      kExtendedBias - 1,
      kExtendedBias,
      kExtendedBias + 1,  // around 1
      kExtendedBias + 63,
      kExtendedBias + 64,  // where every value is an integer
      kExtendedBias - 1074,
      kExtendedBias - 1075,  // the double's smallest subnormal
      kExtendedBias - 1022,
      kExtendedBias - 1023,  // the double's smallest normal
      kExtendedBias + 1023,
      kExtendedBias + 1024,  // the double's largest binade and beyond
      0x7FFD,
      0x7FFE,
      0x7FFF};  // the top, infinity and NaN
  static constexpr std::array<std::uint64_t, 12> kSignificands = {
      0,
      1,
      0x4000000000000000,
      0x7FFFFFFFFFFFFFFF,  // zero, denormals, unnormals
      0x8000000000000000,
      0x8000000000000001,
      0xC000000000000000,  // powers, quiet NaN
      0xFFFFFFFFFFFFFFFF,
      0xFFFFFFFFFFFFF800,   // 53 ones: the largest double significand
      0xFFFFFFFFFFFFFC00,   // 54 ones: a tie when rounded to a double
      0x8000000000000400,   // one plus half a double unit: a tie to even downwards
      0x8000000000000C00};  // one and a half double units: a tie to even upwards
  static_assert(BoundaryGridSize() == 2 * kExponents.size() * kSignificands.size());
  const std::uint64_t s = i % kSignificands.size();
  const std::uint64_t e = (i / kSignificands.size()) % kExponents.size();
  const bool negative = (i / (kSignificands.size() * kExponents.size())) % 2 != 0;
  return Pack(negative, kExponents[e], kSignificands[s]);
}

namespace families {

Operands Any(Random& random, std::uint64_t) {
  Operands o;
  o.a = AnyOperand(random);
  o.b = AnyOperand(random);
  // Pairs that share a significand: equal NaN payloads with either sign, x - x, x + (-x).
  if (random.OneIn(8)) o.b.significand = o.a.significand;
  if (random.OneIn(8)) o.b = random.Coin() ? o.a : Negate(o.a);
  return o;
}

Operands BoundaryPairs(Random&, std::uint64_t index) {
  const std::uint64_t n = BoundaryGridSize();
  Operands o;
  o.a = BoundaryGridValue(index % n);
  o.b = BoundaryGridValue((index / n) % n);
  return o;
}

Operands BoundaryValues(Random&, std::uint64_t index) {
  Operands o;
  o.a = BoundaryGridValue(index % BoundaryGridSize());
  return o;
}

Operands EveryExponent(Random& random, std::uint64_t index) {
  const std::int64_t e = static_cast<std::int64_t>(index % 0x8000);
  const bool negative = (index / 0x8000) % 2 != 0;
  Operands o;
  if (e == 0) {
    o.a = Pack(negative, 0, random.OneIn(4) ? 0 : DenormalSignificand(random));
  } else if (e == 0x7FFF) {
    o.a = random.Coin() ? Pack(negative, e, kIntegerBit) : NaN(random, random.Coin());
  } else {
    o.a = Pack(negative, e, PatternedSignificand(random));
  }
  o.b = random.OneIn(4)
            ? Finite(random)
            : NormalWithExponent(random, random.Between(kExtendedBias - 200, kExtendedBias + 200));
  return o;
}

Operands NearExponents(Random& random, std::uint64_t) {
  Operands o;
  const std::int64_t ea = random.Between(1, kMaxFinite);
  const std::int64_t reach = random.OneIn(8) ? 200 : kReach;
  o.a = NormalWithExponent(random, ea);
  o.b = NormalWithExponent(random, ea + random.Between(-reach, reach));
  return o;
}

Operands CloseMagnitudes(Random& random, std::uint64_t) {
  Operands o;
  const std::int64_t ea = random.OneIn(4) ? random.Between(1, 1 + kReach) : NormalExponent(random);
  o.a = NormalWithExponent(random, ea);
  std::uint64_t s = o.a.significand;
  switch (random.Below(4)) {
    case 0:
      s += static_cast<std::uint64_t>(random.Between(-1000, 1000));
      break;
    case 1:
      s ^= 1ULL << random.Below(63);
      break;
    case 2:
      s ^= random.Next() >> random.Between(1, 63);
      break;
    default:
      break;
  }
  const bool negative = random.Coin();
  o.b = Pack(negative, ea + random.Between(-1, 1), s | kIntegerBit);
  return o;
}

Operands SparseSignificands(Random& random, std::uint64_t) {
  Operands o;
  const auto sparse = [&random] {
    std::uint64_t s = PatternedSignificand(random);
    // Keep the upper bits only, so that results have few significant bits.
    return s & (~0ULL << random.Between(24, 63));
  };
  std::int64_t ea = NormalExponent(random);
  std::int64_t eb = ea + random.Between(-kReach, kReach);
  if (random.OneIn(3)) {  // products or quotients in the denormal range
    const std::int64_t target = random.Between(-kReach, 2);
    AimExponents(random, target, random.Coin() ? 1 : -1, ea, eb);
  }
  const bool negativeA = random.Coin(), negativeB = random.Coin();
  const std::uint64_t sa = sparse();
  const std::uint64_t sb = sparse();
  o.a = Pack(negativeA, Clamp(ea, 1, kMaxFinite), sa | kIntegerBit);
  o.b = Pack(negativeB, Clamp(eb, 1, kMaxFinite), sb | kIntegerBit);
  return o;
}

Operands ProductOverflowEdge(Random& random, std::uint64_t) {
  return Aimed(random, kMaxFinite - 2, kMaxFinite + 2, 1);
}
Operands ProductDenormalRange(Random& random, std::uint64_t) {
  return Aimed(random, -kReach, 2, 1);
}
Operands QuotientOverflowEdge(Random& random, std::uint64_t) {
  return Aimed(random, kMaxFinite - 2, kMaxFinite + 2, -1);
}
Operands QuotientDenormalRange(Random& random, std::uint64_t) {
  return Aimed(random, -kReach, 2, -1);
}

Operands SumDenormalRange(Random& random, std::uint64_t) {
  Operands o;
  const auto small = [&random] {
    return random.Coin() ? Denormal(random) : NormalWithExponent(random, random.Between(1, 3));
  };
  o.a = small();
  o.b = small();
  return o;
}

Operands SumOverflowEdge(Random& random, std::uint64_t) {
  Operands o;
  const bool negative = random.Coin();
  const std::int64_t e = random.Between(kMaxFinite - 2, kMaxFinite);
  o.a = Pack(negative, e, ~0ULL << random.Below(12));
  o.b = NormalWithExponent(random, random.Between(kMaxFinite - kReach, kMaxFinite));
  if (random.Coin())
    o.b.signExponent =
        (o.b.signExponent & kExtendedExponentMask) | (o.a.signExponent & kExtendedSignBit);
  return o;
}

Operands NearSquares(Random& random, std::uint64_t) {
  Operands o;
  std::uint64_t s;
  if (random.Coin()) {
    const std::uint64_t r = random.Next() >> random.Between(32, 62);
    s = r * r;  // an exact square of up to 64 bits
    s = s == 0 ? kIntegerBit : s << std::countl_zero(s);
    s += static_cast<std::uint64_t>(random.Between(-2, 2));
    s |= kIntegerBit;
  } else {
    s = PatternedSignificand(random);
  }
  if (random.OneIn(8)) {  // a denormal or pseudo-denormal, now and then negative
    const bool negative = random.OneIn(8);
    o.a = Pack(negative, 0, s >> random.Between(0, 63));
  } else {
    const bool negative = random.OneIn(16);
    o.a = Pack(negative, NormalExponent(random), s);
  }
  return o;
}

Operands NearHalfIntegers(Random& random, std::uint64_t) {
  Operands o;
  const std::int64_t e = random.Between(kExtendedBias - 3, kExtendedBias + 64);
  const std::int64_t fractionBits = kExtendedBias + 63 - e;
  std::uint64_t s = PatternedSignificand(random);
  if (fractionBits > 0 && fractionBits <= 64) {
    const std::uint64_t half = 1ULL << (fractionBits - 1);
    const std::uint64_t mask = fractionBits == 64 ? ~0ULL : (1ULL << fractionBits) - 1;
    std::uint64_t fraction = random.Next() & mask;
    switch (random.Below(5)) {
      case 0:
        fraction = 0;
        break;
      case 1:
        fraction = half;
        break;
      case 2:
        fraction = half + 1;
        break;
      case 3:
        fraction = half - 1;
        break;
      default:
        break;
    }
    // Below one (64 fraction bits) the integer bit is the fraction's top bit, set again here.
    s = ((s & ~mask) | fraction) | kIntegerBit;
  }
  o.a = Pack(random.Coin(), e, s);
  return o;
}

Operands DoubleEdges(Random& random, std::uint64_t) {
  // The exponent the value has as a double: the denormal range and below, around 1, the top.
  std::int64_t ed;
  switch (random.Below(3)) {
    case 0:
      ed = random.Between(-kReach, 2);
      break;
    case 1:
      ed = random.Between(1023 - 2, 1023 + 2);
      break;
    default:
      ed = random.Between(0x7FE - 2, 0x7FF + 1);
      break;
  }
  // The place where the double's rounding happens: 11 bits below 64, more for a subnormal.
  const std::int64_t place = Clamp(11 + (ed < 1 ? 1 - ed : 0), 1, 63);
  const std::uint64_t half = 1ULL << (place - 1);
  const std::uint64_t mask = (1ULL << place) - 1;
  std::uint64_t low = random.Next() & mask;
  switch (random.Below(6)) {
    case 0:
      low = 0;
      break;
    case 1:
      low = half;
      break;
    case 2:
      low = half + 1;
      break;
    case 3:
      low = half - 1;
      break;
    case 4:
      low = mask;
      break;
    default:
      break;
  }
  const std::uint64_t high = random.Coin() ? ~0ULL : PatternedSignificand(random);
  Operands o;
  o.a = Pack(random.Coin(), ed - 1023 + kExtendedBias, ((high & ~mask) | low) | kIntegerBit);
  return o;
}

Operands AnyDouble(Random& random, std::uint64_t) {
  Operands o;
  o.doubleBits = AnyDoubleBits(random);
  return o;
}

Operands AnyInt32(Random& random, std::uint64_t index) {
  static constexpr std::array<std::int32_t, 6> kEdges = {
      0,
      1,
      -1,
      std::numeric_limits<std::int32_t>::max(),
      std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::min() + 1};
  Operands o;
  o.integer = index < kEdges.size()
                  ? kEdges[index]
                  : static_cast<std::int32_t>(static_cast<std::uint32_t>(random.Next()) >>
                                              random.Below(32));
  if (index >= kEdges.size() && random.Coin()) o.integer = -o.integer;
  return o;
}

Operands EqualValues(Random& random, std::uint64_t) {
  Operands o;
  switch (random.Below(5)) {
    case 0: {  // a pseudo-denormal and the normal number of its value
      const std::uint64_t s = PatternedSignificand(random);
      const bool negative = random.Coin();
      o.a = Pack(negative, 0, s);
      o.b = Pack(random.OneIn(4) ? !negative : negative, 1, s);
      break;
    }
    case 1:  // zeros of either sign
      o.a = Pack(random.Coin(), 0, 0);
      o.b = Pack(random.Coin(), 0, 0);
      break;
    case 2:  // a value and itself or its negation
      o.a = AnyOperand(random);
      o.b = random.Coin() ? o.a : Negate(o.a);
      break;
    default: {  // neighbours one unit apart
      o.a = Finite(random);
      o.b = o.a;
      o.b.significand += random.Coin() ? 1 : ~0ULL;
      break;
    }
  }
  if (random.Coin()) std::swap(o.a, o.b);
  return o;
}

}  // namespace families

}  // namespace ldfo::portable_test
