#include "ReferenceArithmetic.h"

#include "MpfrValue.h"
#include "calc/float/FloatFlags.h"

namespace ldfo::reference {

namespace {

// A binary floating-point format as MPFR sees it: numbers 0.1b… · 2^e with `precision` bits,
// normal for e >= normalEmin, subnormal (fewer bits) for emin <= e < normalEmin, and finite for
// e <= emax.
struct Format {
  mpfr_prec_t precision;
  mpfr_exp_t emin;
  mpfr_exp_t emax;
  mpfr_exp_t normalEmin;
};

// Extended: largest finite below 2^16384 (e = 16384), smallest normal 2^-16382 (e = -16381),
// smallest subnormal 2^-16445 (e = -16444): 63 binades of subnormals below the normals.
constexpr Format kExtendedFormat{64, -16444, 16384, -16381};
// Double: largest finite below 2^1024, smallest normal 2^-1022, smallest subnormal 2^-1074.
constexpr Format kDoubleFormat{53, -1073, 1024, -1021};

constexpr Extended kQuietNaN = MakeExtended(0xFFFF, 0xC000000000000000ULL);
constexpr std::uint64_t kDoubleQuietNaN = 0xFFF8000000000000ULL;
constexpr std::uint64_t kQuietBit = 1ULL << 62;        // extended: below the integer bit
constexpr std::uint64_t kDoubleQuietBit = 1ULL << 51;  // double: top fraction bit

// Rounds the exact result of `op(out, rounding)` into format `f` and returns the conditions met
// (except the operand conditions, which the callers add). `op` runs once, at the format's
// precision with an unbounded exponent: that rounded value decides overflow and tininess, as
// the x87 decides them. A tiny result is then rounded again onto the subnormal grid, with
// MPFR's subnormalisation, which is told the direction of the first rounding so that nothing
// is rounded twice; below the smallest subnormal the choice between it and zero is made here.
// (MPFR's own operations need their operands inside the current exponent range, which a
// narrowing from extended to double would break; hence the unbounded first step.)
template <typename Op>
unsigned RoundInto(mpfr_ptr result, const Format& f, Op op) {
  const ExponentRange wide = ExponentRange::Unbounded();
  mpfr_set_prec(result, f.precision);
  mpfr_clear_flags();
  int ternary = op(result, MPFR_RNDN);
  if (mpfr_nan_p(result)) return kInvalidFlag;
  unsigned flags = mpfr_divby0_p() ? unsigned{kZeroDivideFlag} : 0u;
  // A zero or an infinity: exact, except a fraction rounded to an integer zero.
  if (!mpfr_regular_p(result)) return flags | (ternary != 0 ? unsigned{kPrecisionFlag} : 0u);

  const int sign = mpfr_signbit(result) ? -1 : 1;
  const mpfr_exp_t e = mpfr_get_exp(result);
  if (e > f.emax) {
    mpfr_set_inf(result, sign);
    return flags | kOverflowFlag | kPrecisionFlag;
  }
  const bool tiny = e < f.normalEmin;
  if (e < f.emin) {
    // Below 2^(emin-1), the smallest subnormal: it or zero, whichever is nearer; half of it
    // exactly is a tie, to zero, the even one.
    MpfrValue half(2);
    mpfr_set_ui_2exp(half.get(), 1, f.emin - 2, MPFR_RNDN);
    const int vsHalf = mpfr_cmpabs(result, half.get());
    // At exactly half, the first rounding tells on which side the exact value lies.
    const bool exactAboveHalf = sign > 0 ? ternary < 0 : ternary > 0;
    const bool up = vsHalf > 0 || (vsHalf == 0 && exactAboveHalf);
    if (up) {
      mpfr_set_ui_2exp(result, 1, f.emin - 1, MPFR_RNDN);
      mpfr_setsign(result, result, sign < 0, MPFR_RNDN);
    } else {
      mpfr_set_zero(result, sign);
    }
    return flags | kUnderflowFlag | kPrecisionFlag;
  }
  {
    const ExponentRange range(f.emin, f.emax);
    ternary = mpfr_subnormalize(result, ternary, MPFR_RNDN);
  }
  if (ternary != 0) {
    flags |= kPrecisionFlag;
    if (tiny) flags |= kUnderflowFlag;
  }
  return flags;
}

// The x87 ranks an invalid operation and a division by zero above a denormal operand: an
// operation that meets either of those does not report the subnormal operand as well.
unsigned WithDenormalOperand(unsigned flags, bool subnormalOperand) {
  if (!subnormalOperand || (flags & (kInvalidFlag | kZeroDivideFlag)) != 0) return flags;
  return flags | kDenormalFlag;
}

Outcome Binary(Extended a, Extended b, int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)) {
  if (IsNaN(a) || IsNaN(b))
    return {kQuietNaN, (IsSignallingNaN(a) || IsSignallingNaN(b)) ? unsigned{kInvalidFlag} : 0u};
  MpfrValue x(64), y(64), r(64);
  SetFromExtended(x.get(), a);
  SetFromExtended(y.get(), b);
  const unsigned flags = RoundInto(r.get(), kExtendedFormat, [&](mpfr_ptr out, mpfr_rnd_t rnd) {
    return op(out, x.get(), y.get(), rnd);
  });
  return {ExtendedFrom(r.get()), WithDenormalOperand(flags, IsSubnormal(a) || IsSubnormal(b))};
}

Outcome Unary(Extended a, int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  if (IsNaN(a)) return {kQuietNaN, IsSignallingNaN(a) ? unsigned{kInvalidFlag} : 0u};
  MpfrValue x(64), r(64);
  SetFromExtended(x.get(), a);
  const unsigned flags = RoundInto(r.get(), kExtendedFormat, [&](mpfr_ptr out, mpfr_rnd_t rnd) {
    return op(out, x.get(), rnd);
  });
  return {ExtendedFrom(r.get()), WithDenormalOperand(flags, IsSubnormal(a))};
}

}  // namespace

bool IsSubnormal(Extended x) { return BiasedExponent(x) == 0 && x.significand != 0; }
bool IsSignallingNaN(Extended x) { return IsNaN(x) && (x.significand & kQuietBit) == 0; }
bool IsQuietNaN(Extended x) { return IsNaN(x) && (x.significand & kQuietBit) != 0; }

bool IsDoubleSubnormal(std::uint64_t bits) {
  return (bits & 0x7FF0000000000000ULL) == 0 && (bits & 0x000FFFFFFFFFFFFFULL) != 0;
}
bool IsDoubleNaN(std::uint64_t bits) {
  return (bits & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL &&
         (bits & 0x000FFFFFFFFFFFFFULL) != 0;
}
bool IsDoubleSignallingNaN(std::uint64_t bits) {
  return IsDoubleNaN(bits) && (bits & kDoubleQuietBit) == 0;
}

Outcome Add(Extended a, Extended b) { return Binary(a, b, mpfr_add); }
Outcome Subtract(Extended a, Extended b) { return Binary(a, b, mpfr_sub); }
Outcome Multiply(Extended a, Extended b) { return Binary(a, b, mpfr_mul); }
Outcome Divide(Extended a, Extended b) { return Binary(a, b, mpfr_div); }
Outcome SquareRoot(Extended a) { return Unary(a, mpfr_sqrt); }
// mpfr_rint rounds to an integer in the given direction, to nearest with ties to even here.
Outcome RoundToInteger(Extended a) { return Unary(a, mpfr_rint); }

Outcome FromDouble(std::uint64_t doubleBits) {
  if (IsDoubleNaN(doubleBits))
    return {kQuietNaN, IsDoubleSignallingNaN(doubleBits) ? unsigned{kInvalidFlag} : 0u};
  MpfrValue x(53), r(64);
  SetFromDoubleBits(x.get(), doubleBits);
  unsigned flags = IsDoubleSubnormal(doubleBits) ? unsigned{kDenormalFlag} : 0u;
  flags |= RoundInto(r.get(), kExtendedFormat,
                     [&](mpfr_ptr out, mpfr_rnd_t rnd) { return mpfr_set(out, x.get(), rnd); });
  return {ExtendedFrom(r.get()), flags};
}

DoubleOutcome ToDouble(Extended a) {
  if (IsNaN(a)) return {kDoubleQuietNaN, IsSignallingNaN(a) ? unsigned{kInvalidFlag} : 0u};
  MpfrValue x(64), r(53);
  SetFromExtended(x.get(), a);
  const unsigned flags = RoundInto(r.get(), kDoubleFormat, [&](mpfr_ptr out, mpfr_rnd_t rnd) {
    return mpfr_set(out, x.get(), rnd);
  });
  return {DoubleBitsFrom(r.get()), flags};
}

Outcome FromInt32(std::int32_t i) {
  MpfrValue r(64);
  const unsigned flags = RoundInto(r.get(), kExtendedFormat, [&](mpfr_ptr out, mpfr_rnd_t rnd) {
    return mpfr_set_si(out, i, rnd);
  });
  return {ExtendedFrom(r.get()), flags};
}

CompareOutcome Compare(Extended a, Extended b) {
  if (IsNaN(a) || IsNaN(b))
    return {Order::Unordered,
            (IsSignallingNaN(a) || IsSignallingNaN(b)) ? unsigned{kInvalidFlag} : 0u};
  const unsigned flags = (IsSubnormal(a) || IsSubnormal(b)) ? unsigned{kDenormalFlag} : 0u;
  MpfrValue x(64), y(64);
  SetFromExtended(x.get(), a);
  SetFromExtended(y.get(), b);
  const int c = mpfr_cmp(x.get(), y.get());
  return {c < 0 ? Order::Less : c == 0 ? Order::Equal : Order::Greater, flags};
}

}  // namespace ldfo::reference
