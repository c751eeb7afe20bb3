/*
 * Splits a number text into a shape, then gives the number found there to MPFR for a correctly
 * rounded value. ReadNumberShape makes one pass from left to right and records counts and
 * positions, and the other functions work from that shape instead of parsing again. The positions
 * are offsets into the text, so a shape must be passed on with the text it came from.
 */
#include "TextReading.h"

#include <stdexcept>

#include "MpfrValue.h"

namespace ldfo::reference {

namespace {
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Exponent digits are read until the exponent reaches this value; a digit after that one is left
// over and makes the text invalid, so 4999 is the largest exponent a text can have.
constexpr long kExponentStop = 500;
constexpr std::size_t kMostExactDigits = 19;  // 10^19 - 1 < 2^64
constexpr long long kMostExactPower = 27;     // 5^27 < 2^64 <= 5^28
}  // namespace

NumberShape ReadNumberShape(std::string_view text, std::string_view separator) {
  NumberShape shape;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  shape.begin = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) shape.negative = text[i++] == '-';

  // Zeros before the first non-zero digit are not significant, even across the separator: "0.050"
  // has 2 significant digits but 3 fraction digits.
  bool leading = true;
  auto digit = [&](char c) {
    if (c != '0') leading = false;
    if (!leading) ++shape.significantDigits;
  };
  while (i < n && IsDigit(text[i])) {
    digit(text[i++]);
    ++shape.integerDigits;
  }
  bool consumed = shape.integerDigits > 0;
  if (!separator.empty() && text.substr(i).starts_with(separator)) {
    shape.separatorAt = i;
    shape.separatorLength = separator.size();
    i += separator.size();
    // A separator alone is enough, so "." is valid and reads as zero.
    consumed = true;
    while (i < n && IsDigit(text[i])) {
      digit(text[i++]);
      ++shape.fractionDigits;
    }
  }
  if (!consumed) return shape;

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    shape.exponentMarkerAt = i++;
    if (i < n && (text[i] == '+' || text[i] == '-')) shape.exponentNegative = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && shape.exponent < kExponentStop) {
      shape.exponent = shape.exponent * 10 + (text[i++] - '0');
      shape.exponentHasDigits = true;
    }
  }
  shape.end = i;
  while (i < n && text[i] == ' ') ++i;
  shape.valid = i == n;
  return shape;
}

bool IsExactByConstruction(const NumberShape& shape) {
  if (!shape.valid) return false;
  if (shape.AllZero()) return true;  // zero times any power is zero
  // For "1.25E3" this is 3 - 2 = 1: the digits 125 times 10^1.
  const long long p = shape.NetPower();
  return shape.significantDigits <= kMostExactDigits && p >= -kMostExactPower &&
         p <= kMostExactPower;
}

std::string MpfrNumberText(std::string_view text, const NumberShape& shape) {
  if (!shape.valid) throw std::logic_error("not a number's shape");
  // Only a separator was read as mantissa, so the value is zero whatever the exponent, and just
  // the sign is kept.
  if (shape.integerDigits + shape.fractionDigits == 0) return shape.negative ? "-0" : "0";
  std::size_t end = shape.end;
  // Cutting at the marker drops a lone exponent sign too: "5E-" becomes "5".
  if (shape.exponentMarkerAt != std::string_view::npos && !shape.exponentHasDigits)
    end = shape.exponentMarkerAt;
  std::string number;
  for (std::size_t i = shape.begin; i < end;) {
    if (i == shape.separatorAt) {
      number += '.';
      i += shape.separatorLength;
      continue;
    }
    number += text[i++];
  }
  return number;
}

Extended CorrectlyRoundedReading(std::string_view text, const NumberShape& shape) {
  const std::string number = MpfrNumberText(text, shape);
  MpfrValue v(64);
  // Extended: normal from 2^-16382, subnormal down to 2^-16445, finite below 2^16384.
  const ExponentRange range(-16444, 16384);
  char* stop = nullptr;
  int ternary = mpfr_strtofr(v.get(), number.c_str(), &stop, 10, MPFR_RNDN);
  if (stop == nullptr || *stop != '\0')
    throw std::logic_error("MPFR did not read all of " + number);
  // The ternary value tells which way the first rounding went, so that fitting a subnormal does
  // not round twice. The range set above must still be in force here.
  ternary = mpfr_subnormalize(v.get(), ternary, MPFR_RNDN);
  (void)ternary;
  return ExtendedFrom(v.get());
}

}  // namespace ldfo::reference
