/*
 * Moves values between MPFR numbers and the bit patterns of the extended and double formats.
 * Decoding splits a pattern into sign, exponent and significand and scales the integer significand
 * by a power of two. Encoding does the reverse through ScaledInteger, which throws rather than
 * round, so a caller must already have rounded the value to the target format's precision and
 * range. MPFR's exponent range is shared state, so the scaling steps widen it through an
 * ExponentRange object that puts the old limits back when it goes out of scope.
 */
#include "MpfrValue.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ldfo::reference {

namespace {

// The extended format: value = significand · 2^(max(e, 1) - 16383 - 63) for biased exponent e,
// so the subnormals (e = 0) and the smallest binade of normals share the step 2^-16445.
constexpr int kExtendedSignificandBits = 64;
constexpr int kExtendedSmallestStep = -(kExtendedBias + kExtendedSignificandBits - 2);  // -16445

// The double format: value = (2^52 + fraction) · 2^(e - 1023 - 52), subnormals fraction · 2^-1074.
constexpr int kDoubleBias = 1023;
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleSmallestStep = -(kDoubleBias + kDoubleFractionBits - 1);  // -1074
constexpr std::uint64_t kDoubleSignBit = 1ULL << 63;
constexpr std::uint64_t kDoubleExponentMask = 0x7FFULL << kDoubleFractionBits;
constexpr std::uint64_t kDoubleFractionMask = (1ULL << kDoubleFractionBits) - 1;
constexpr std::uint64_t kDoubleHiddenBit = 1ULL << kDoubleFractionBits;

// The bits of `v` scaled by 2^shift as an integer; throws when the scaled value is not one, that
// is when `v` has bits below the format's last place.
std::uint64_t ScaledInteger(mpfr_srcptr v, long shift) {
  // A caller may have narrowed the exponent range to a format's own; the scaled value could
  // overflow there, so the range stays wide until return.
  const ExponentRange wide = ExponentRange::Unbounded();
  MpfrValue t(mpfr_get_prec(v));
  mpfr_mul_2si(t.get(), v, shift, MPFR_RNDN);  // exact: only the exponent changes
  mpfr_abs(t.get(), t.get(), MPFR_RNDN);
  // The second test keeps the result below 2^64, the most the return type can hold.
  if (!mpfr_integer_p(t.get()) || mpfr_cmp_ui_2exp(t.get(), 1, 64) >= 0)
    throw std::logic_error("value has bits beyond the format");
  return mpfr_get_uj(t.get(), MPFR_RNDZ);
}

}  // namespace

ExponentRange::ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax)
    : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
  // Widen first so that neither call meets a momentarily empty range.
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
}

ExponentRange::~ExponentRange() {
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_set_emin(savedMin_);
  mpfr_set_emax(savedMax_);
}

// Bind the result to a named local: a temporary would restore the old limits at the end of its own
// statement.
ExponentRange ExponentRange::Unbounded() {
  return ExponentRange(mpfr_get_emin_min(), mpfr_get_emax_max());
}

// The result is exact only if `out` has at least 64 bits of precision. Encodings whose explicit
// integer bit disagrees with the exponent throw.
void SetFromExtended(mpfr_ptr out, Extended x) {
  const int e = BiasedExponent(x);
  const bool integerBit = (x.significand & kIntegerBit) != 0;
  const int sign = IsNegative(x) ? -1 : 1;
  if (e == kExtendedExponentMask) {
    if (!integerBit) throw std::logic_error("pseudo-infinity or pseudo-NaN operand");
    // With the top exponent, the integer bit alone means infinity; further bits mean NaN, whose
    // sign and payload are dropped.
    if (x.significand == kIntegerBit) {
      mpfr_set_inf(out, sign);
    } else {
      mpfr_set_nan(out);
    }
    return;
  }
  if (e != 0 && !integerBit) throw std::logic_error("unnormal operand");
  if (e == 0 && integerBit) throw std::logic_error("pseudo-denormal operand");
  if (x.significand == 0) {
    mpfr_set_zero(out, sign);
    return;
  }
  const ExponentRange wide = ExponentRange::Unbounded();
  // For 1.0, e is 16383 and the step is 16383 - 16445 - 1 = -63, so the significand 2^63 gives 1.
  const long step = (e == 0 ? 1 : e) + kExtendedSmallestStep - 1;
  mpfr_set_uj_2exp(out, x.significand, step, MPFR_RNDN);  // exact: 64 bits fit
  if (sign < 0) mpfr_neg(out, out, MPFR_RNDN);
}

// Every NaN becomes one fixed pattern, so NaNs do not round-trip bit for bit.
Extended ExtendedFrom(mpfr_srcptr v) {
  if (mpfr_nan_p(v)) return MakeExtended(0xFFFF, 0xC000000000000000ULL);
  const std::uint16_t sign = mpfr_signbit(v) ? kExtendedSignBit : 0;
  if (mpfr_inf_p(v)) return MakeExtended(sign | kExtendedExponentMask, kIntegerBit);
  if (mpfr_zero_p(v)) return MakeExtended(sign, 0);
  // MPFR keeps its significand in [1/2, 1), so its exponent is one above the 1.xxx form used here:
  // 1.5 has MPFR exponent 2^1, hence 0.
  const long binaryExponent = static_cast<long>(mpfr_get_exp(v)) - 1;
  const long biased = binaryExponent + kExtendedBias;
  if (biased >= kExtendedExponentMask) throw std::logic_error("value beyond the extended range");
  if (biased >= 1) {
    const std::uint64_t s = ScaledInteger(v, kExtendedSignificandBits - 1 - binaryExponent);
    return MakeExtended(static_cast<std::uint16_t>(sign | biased), s);
  }
  // Subnormals count steps of 2^-16445, so the smallest one yields 1; anything finer makes
  // ScaledInteger throw.
  const std::uint64_t s = ScaledInteger(v, -kExtendedSmallestStep);
  if (s & kIntegerBit) throw std::logic_error("subnormal value out of place");
  return MakeExtended(sign, s);
}

void SetFromDoubleBits(mpfr_ptr out, std::uint64_t bits) {
  const int sign = (bits & kDoubleSignBit) ? -1 : 1;
  const int e = static_cast<int>((bits & kDoubleExponentMask) >> kDoubleFractionBits);
  const std::uint64_t fraction = bits & kDoubleFractionMask;
  if (e == 0x7FF) {
    if (fraction == 0) {
      mpfr_set_inf(out, sign);
    } else {
      mpfr_set_nan(out);
    }
    return;
  }
  if (e == 0 && fraction == 0) {
    mpfr_set_zero(out, sign);
    return;
  }
  const ExponentRange wide = ExponentRange::Unbounded();
  // Doubles do not store the leading bit of a normal number, so it is added here; subnormals have
  // none.
  const std::uint64_t s = e == 0 ? fraction : (fraction | kDoubleHiddenBit);
  const long step = (e == 0 ? 1 : e) + kDoubleSmallestStep - 1;
  mpfr_set_uj_2exp(out, s, step, MPFR_RNDN);
  if (sign < 0) mpfr_neg(out, out, MPFR_RNDN);
}

std::uint64_t DoubleBitsFrom(mpfr_srcptr v) {
  if (mpfr_nan_p(v)) return 0xFFF8000000000000ULL;  // the default NaN an x86 store writes
  const std::uint64_t sign = mpfr_signbit(v) ? kDoubleSignBit : 0;
  if (mpfr_inf_p(v)) return sign | kDoubleExponentMask;
  if (mpfr_zero_p(v)) return sign;
  const long binaryExponent = static_cast<long>(mpfr_get_exp(v)) - 1;
  const long biased = binaryExponent + kDoubleBias;
  if (biased >= 0x7FF) throw std::logic_error("value beyond the double range");
  if (biased >= 1) {
    const std::uint64_t s = ScaledInteger(v, kDoubleFractionBits - binaryExponent);
    // The exponent field implies the leading bit, so it is masked off: 1.5 scales to
    // 0x18000000000000, keeps 0x8000000000000, and with 1023 gives 0x3FF8000000000000.
    return sign | (static_cast<std::uint64_t>(biased) << kDoubleFractionBits) |
           (s & kDoubleFractionMask);
  }
  const std::uint64_t s = ScaledInteger(v, -kDoubleSmallestStep);
  if (s & kDoubleHiddenBit) throw std::logic_error("subnormal value out of place");
  return sign | s;
}

std::uint64_t BitsOf(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

double DoubleOf(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::string Describe(Extended x) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "{0x%04X, 0x%016" PRIX64 "}", x.signExponent, x.significand);
  std::string text = buf;
  // The raw bits are already in the text, so an operand that SetFromExtended rejects can still be
  // described in a failure message.
  try {
    MpfrValue v(kExtendedSignificandBits);
    SetFromExtended(v.get(), x);
    // 21 significant digits tell any two 64-bit significands apart; 17 do the same for doubles.
    mpfr_snprintf(buf, sizeof buf, " (%.21Rg)", v.get());
    text += buf;
  } catch (const std::logic_error&) {
    text += " (non-canonical)";
  }
  return text;
}

std::string DescribeDouble(std::uint64_t bits) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "0x%016" PRIX64, bits);
  std::string text = buf;
  MpfrValue v(kDoubleFractionBits + 1);
  SetFromDoubleBits(v.get(), bits);
  mpfr_snprintf(buf, sizeof buf, " (%.17Rg)", v.get());
  return text + buf;
}

}  // namespace ldfo::reference
