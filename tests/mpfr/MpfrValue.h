#pragma once
// MPFR values as the checks use them: an owning wrapper, a guard for MPFR's exponent range, and
// exact conversions between the bits of an extended or double value and an MPFR number. The
// conversions go through the integer significand and the exponent only, never through long
// double, so they mean the same on a processor whose long double is not the x87 format.

// mpfr.h declares its intmax_t functions only where <cstdint> came first.
// clang-format off
#include <cstdint>
#include <mpfr.h>
// clang-format on

#include <string>

#include "calc/float/Extended.h"

namespace ldfo::reference {

// An MPFR number of a fixed precision, NaN until set.
class MpfrValue {
 public:
  explicit MpfrValue(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~MpfrValue() { mpfr_clear(value_); }
  MpfrValue(const MpfrValue&) = delete;
  MpfrValue& operator=(const MpfrValue&) = delete;

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  mpfr_t value_;
};

// Sets MPFR's exponent range for a scope; the range in force before comes back on leaving.
// MPFR writes a number as 0.1b… · 2^e, so e is one more than the binary exponent.
class ExponentRange {
 public:
  ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax);
  ~ExponentRange();
  ExponentRange(const ExponentRange&) = delete;
  ExponentRange& operator=(const ExponentRange&) = delete;

  // As wide as MPFR allows: no result of the checks comes near its ends (|e| < 2^30).
  static ExponentRange Unbounded();

 private:
  mpfr_exp_t savedMin_;
  mpfr_exp_t savedMax_;
};

// A canonical extended value exactly: a normal number, a subnormal one (biased exponent 0), a
// signed zero, an infinity or a NaN. `out` needs a precision of 64 bits at least.
void SetFromExtended(mpfr_ptr out, Extended x);

// The extended value that `v` is, which it must be exactly (checked: a value with bits beyond the
// format throws std::logic_error). A NaN gives the x87's default NaN, the only one MPFR can stand
// for; callers compare NaN results by class, not by bits.
Extended ExtendedFrom(mpfr_srcptr v);

// The same for the bits of a double (sign, 11-bit exponent, 52-bit fraction).
void SetFromDoubleBits(mpfr_ptr out, std::uint64_t bits);
std::uint64_t DoubleBitsFrom(mpfr_srcptr v);

std::uint64_t BitsOf(double d);
double DoubleOf(std::uint64_t bits);

// A value for failure messages: "{0x3FFF, 0x8000000000000000} (1)".
std::string Describe(Extended x);
std::string DescribeDouble(std::uint64_t bits);

}  // namespace ldfo::reference
