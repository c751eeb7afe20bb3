#pragma once
// Numbers to and from the user's text, in the extended format, with the process's decimal
// separator (DecimalSeparator.h) and no thousands separator. Text is UTF-8.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/float/Extended.h"

namespace ldfo {

// x · 10^n without forming 10^n: at most three roundings, by the nearest extended values of
// 10^(n mod 32), 10^(32·((n div 32) mod 16)) and 10^(512·(n div 512)). n ≤ -5120 gives zero;
// n ≥ 5120 is clamped to 5119 (no caller needs more). Runs in the caller's float environment.
Extended ScaleByPowerOfTen(Extended x, std::int32_t n);

// Spaces, an optional sign, digits, an optional separator with digits, an optional exponent
// ("E"/"e", optional sign, digits, read until the value reaches 500), spaces. Works with every
// condition masked and gives the caller's float control word back. Raises EConvertError
// "'<text>' is not a valid floating point value", the text as passed, for anything else and for
// a value beyond the extended range; this is the only error it raises.
Extended NumberFromText(std::string_view text);

// The decimal digits of a number for a precision of 2 to 18 significant digits:
// value = ±0.d1d2…dk × 10^exponent.
struct DecimalForm {
  static constexpr std::int16_t kInfinityExponent = 0x7FFF;
  static constexpr std::int16_t kNaNExponent = -0x8000;

  std::int16_t exponent = 0;
  bool negative = false;  // false for zero, negative zero and NaN
  std::array<char, 18> digits{};
  std::uint8_t digitCount = 0;  // empty for zero; the last digit is never '0'

  std::string_view Digits() const { return {digits.data(), digitCount}; }
};

// Precision is brought into 2..18 by the caller (GeneralNumberText).
DecimalForm MakeDecimalForm(Extended value, int precision);
// MakeDecimalForm of the double widened to extended (fp::Widen), the widening and the digits in
// one step: the same digits, conditions and faults.
DecimalForm MakeWidenedDecimalForm(double value, int precision);

// Fixed notation for magnitudes from 0.0001 to below 10^precision (after rounding to precision
// digits), scientific ("1,235E-6") otherwise; precision below 2 counts as 2, above 18 as 18.
// Never fails.
std::string GeneralNumberText(Extended value, int precision);
// The same text appended to `out`, for a caller that builds a longer text; of an Extended, or of
// a double widened to extended (fp::Widen) as part of the same step.
void AppendGeneralNumberText(std::string& out, Extended value, int precision);
void AppendWidenedNumberText(std::string& out, double value, int precision);

}  // namespace ldfo
