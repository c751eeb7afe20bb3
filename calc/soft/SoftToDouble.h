#pragma once
// Narrowing to a double (FST m64), rounded to nearest with ties to even, with the double's
// subnormals and its overflow to infinity. The conditions follow the same rules as the extended
// results (SoftRounding.h), at 53 bits and the double's exponent range: tiny means below 2^-1022
// after rounding to 53 bits with an unbounded exponent. A denormal extended operand here is only
// a value far below the double range: it underflows to zero without a denormal-operand report.

#include "calc/float/ExtendedOperations.h"
#include "calc/soft/SoftDoubleFormat.h"
#include "calc/soft/SoftNaN.h"
#include "calc/soft/SoftRounding.h"

namespace ldfo::soft {

namespace fast {

[[gnu::always_inline]] inline double ToDouble(Extended a, unsigned& flags) {
  using namespace binary64;
  const Kind k = KindOf(a);
  const std::uint64_t sign = IsNegative(a) ? kSignBit : 0;
  switch (k) {
    case Kind::Unsupported:
      flags |= kInvalidFlag;
      return FromBits(kIndefiniteBits);
    case Kind::SignallingNaN:
      flags |= kInvalidFlag;
      [[fallthrough]];
    case Kind::QuietNaN:
      // The payload's top 52 bits survive, the quiet bit among them.
      return FromBits(sign | kInfinityBits | binary64::kQuietBit |
                      ((a.significand & ~kIntegerBit) >> kDroppedBits));
    case Kind::Infinity:
      return FromBits(sign | kInfinityBits);
    case Kind::Zero:
      return FromBits(sign);
    default:
      break;
  }

  const Unpacked u = Unpack(a);
  // The double's biased exponent of the significand's top bit.
  const std::int32_t exponent = u.exponent - kExtendedBias + kBias;
  std::uint64_t significand = u.significand, tail = 0;
  constexpr std::uint64_t kKept = ~0ULL << kDroppedBits;
  constexpr std::uint64_t kRoundBit = 1ULL << (kDroppedBits - 1);
  // Not tiny only when the 53-bit rounding carries a value just below 2^-1022 up to it.
  const bool carriesUp =
      (significand & kKept) == kKept &&
      ((significand & ~kKept) > kRoundBit ||
       ((significand & ~kKept) == kRoundBit && (significand & (kRoundBit << 1))));
  const bool tiny = exponent < 0 || (exponent == 0 && !carriesUp);
  // Keep 53 bits, or fewer for a subnormal double, whose last bit weighs 2^-1074. A normal double
  // is the usual case, and a shift by a constant.
  if (exponent >= 1) [[likely]] {
    ShiftRightJam(significand, tail, kDroppedBits);
  } else {
    ShiftRightJam(significand, tail, static_cast<std::uint32_t>(kDroppedBits + 1 - exponent));
  }
  if (tail != 0) {
    flags |= kPrecisionFlag | (tiny ? kUnderflowFlag : 0u);
    if (RoundsUp(significand, tail)) ++significand;
  }
  if (exponent < 1) return FromBits(sign | significand);  // 2^52 here is the smallest normal
  // The significand's bit 52 (bit 53 after a carry) adds to the exponent field.
  const std::int32_t field = exponent - 1 + static_cast<std::int32_t>(significand >> kFractionBits);
  if (field >= kMaxExponent) {
    flags |= kOverflowFlag | kPrecisionFlag;
    return FromBits(sign | kInfinityBits);
  }
  return FromBits(sign | ((std::uint64_t(exponent - 1) << kFractionBits) + significand));
}

}  // namespace fast

}  // namespace ldfo::soft
