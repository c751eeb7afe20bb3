#pragma once
// An independent reading of number texts for the checks of NumberFromText: the shape of a text
// by the reading rules (spaces, sign, digits, the separator and fraction digits, an exponent whose
// digits are read until its value reaches 500, spaces), and MPFR's own reading of the number the
// text writes.
//
// A text is exact by construction when it has at most 19 significant digits (the digits form an
// integer below 10^19 < 2^64, so accumulating them rounds nothing) and its net power of ten lies
// within ±27 (10^27 = 2^27 · 5^27 with 5^27 < 2^64 is an exact extended value, so one
// multiplication or division, correctly rounded, is all that happens). Its value must then be the
// correctly rounded value of the text itself.

#include <cstddef>
#include <string>
#include <string_view>

#include "calc/float/Extended.h"

namespace ldfo::reference {

struct NumberShape {
  bool valid = false;     // the text has a number's shape
  bool negative = false;  // a "-" before the digits
  std::size_t integerDigits = 0;
  std::size_t fractionDigits = 0;
  std::size_t significantDigits = 0;  // mantissa digits from the first non-zero one on
  bool exponentNegative = false;
  long exponent = 0;  // the value of the exponent digits (below 5000)
  // Where the number stands in the text, spaces around it left out, and where the separator is
  // (npos if none); for handing the number to MPFR.
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t separatorAt = std::string_view::npos;
  std::size_t separatorLength = 0;
  std::size_t exponentMarkerAt = std::string_view::npos;
  bool exponentHasDigits = false;

  long long NetPower() const {
    return (exponentNegative ? -exponent : exponent) - static_cast<long long>(fractionDigits);
  }
  bool AllZero() const { return significantDigits == 0; }
};

NumberShape ReadNumberShape(std::string_view text, std::string_view separator);

bool IsExactByConstruction(const NumberShape& shape);

// The text as MPFR writes a number: the separator replaced by ".", no spaces around it, an
// exponent marker without digits dropped, a mantissa without digits written "0".
std::string MpfrNumberText(std::string_view text, const NumberShape& shape);

// MPFR's reading of that text, rounded to 64 bits, to nearest with ties to even, in the extended
// range with its subnormals (beyond it: infinity). The shape must be valid.
Extended CorrectlyRoundedReading(std::string_view text, const NumberShape& shape);

}  // namespace ldfo::reference
