/*
 * Takes a written number apart, first the sign, then mantissa and exponent, then integer and
 * fraction, and returns at the first broken rule. Three branches, for scientific notation, for a
 * leading "0" and for other fixed notation, each reduce it to a decimal exponent and a count of
 * significant digits, so one closing check of that count serves them all. Later steps rely on what
 * earlier checks turned away.
 */
#include "NumberTextLayout.h"

namespace ldfo::fuzz {

namespace {
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}
// Fixed notation reaches down to 0.0001, decimal exponent -3.
constexpr int kSmallestFixedExponent = -3;
}  // namespace

std::string LayoutProblem(std::string_view text, std::string_view separator, int precision) {
  if (text == "0") return "";
  std::string_view rest = text;
  if (!rest.empty() && rest[0] == '-') rest.remove_prefix(1);
  if (rest == "0") return "negative zero written as \"-0\"";

  std::string_view mantissa = rest;
  std::string_view exponent;
  const std::size_t e = rest.find('E');
  const bool scientific = e != std::string_view::npos;
  if (scientific) {
    mantissa = rest.substr(0, e);
    exponent = rest.substr(e + 1);
  }
  std::string_view integer = mantissa;
  std::string_view fraction;
  const std::size_t s = mantissa.find(separator);
  if (s != std::string_view::npos) {
    integer = mantissa.substr(0, s);
    fraction = mantissa.substr(s + separator.size());
    if (fraction.empty()) return "a separator without a digit after it";
    if (fraction.back() == '0') return "a zero at the end of the fraction";
  }
  // AllDigits holds for an empty string, so a missing fraction passes, while the integer part
  // needs its own test.
  if (integer.empty() || !AllDigits(integer) || !AllDigits(fraction)) return "not digits";

  int decimalExponent;  // the value is 0.d1d2... · 10^decimalExponent
  std::size_t significant;
  if (scientific) {
    if (integer.size() != 1 || integer[0] == '0')
      return "scientific notation without one leading digit";
    std::string_view magnitude = exponent;
    if (!magnitude.empty() && magnitude[0] == '-') magnitude.remove_prefix(1);
    if (magnitude.empty() || !AllDigits(magnitude) || magnitude[0] == '0')
      return "exponent not written as the fewest digits";
    // Five digits and a sign fit an int, so std::stoi cannot overflow below.
    if (magnitude.size() > 5) return "exponent out of any range";
    const int x = std::stoi(std::string(exponent));
    decimalExponent = x + 1;
    significant = 1 + fraction.size();
    // For precision 15, "1E15" has decimal exponent 16 and passes, while "1E14" has 15 and is
    // reported.
    if (decimalExponent <= precision && decimalExponent >= kSmallestFixedExponent)
      return "scientific notation for a number that fixed notation writes";
  } else if (integer == "0") {
    if (fraction.empty()) return "zero with a separator";
    // A nonzero digit is sure to be found, since the fraction is not empty and does not end in
    // '0'. "0.00012" gives zeros = 3, so exponent -3 and two significant digits.
    const std::size_t zeros = fraction.find_first_not_of('0');
    decimalExponent = -static_cast<int>(zeros);
    significant = fraction.size() - zeros;
    if (decimalExponent < kSmallestFixedExponent) return "fixed notation below 0.0001";
  } else {
    if (integer[0] == '0') return "a leading zero";
    decimalExponent = static_cast<int>(integer.size());
    if (decimalExponent > precision)
      return "fixed notation with more integer digits than the precision";
    // Zeros ending a whole number only hold places: "1200" counts 2. With a fraction, "1200.5"
    // counts all 5.
    significant =
        fraction.empty() ? integer.find_last_not_of('0') + 1 : integer.size() + fraction.size();
  }
  if (significant > static_cast<std::size_t>(precision))
    return "more significant digits than the precision";
  return "";
}

}  // namespace ldfo::fuzz
