#include "batch/DecimalShift.h"

#include <cstddef>

namespace ldfo::batch {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool AppendWithDecimalPointMoved(std::string& out, std::string_view text, int places,
                                 char separator) {
  // The parts of the text, found as the core's reader finds them.
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t integerBegin = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::string_view integer = text.substr(integerBegin, i - integerBegin);
  std::string_view fraction;
  if (i < n && text[i] == separator) {
    const std::size_t fractionBegin = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    fraction = text.substr(fractionBegin, i - fractionBegin);
  }
  // A mantissa without a digit ("." reads as zero) is left as it is.
  if (integer.empty() && fraction.empty()) return false;
  const std::size_t exponentBegin = i;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < n && IsDigit(text[i])) ++i;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return false;

  // The mantissa's digits D with the point after p of them, moved to after p + places.
  std::string digits(integer);
  digits += fraction;
  const long point = static_cast<long>(integer.size()) + places;
  std::string newInteger, newFraction;
  if (point <= 0) {
    newInteger = "0";
    newFraction.assign(static_cast<std::size_t>(-point), '0');
    newFraction += digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    newInteger = digits;
    newInteger.append(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    newInteger = digits.substr(0, static_cast<std::size_t>(point));
    newFraction = digits.substr(static_cast<std::size_t>(point));
  }
  const std::size_t firstSignificant = newInteger.find_first_not_of('0');
  newInteger.erase(
      0, firstSignificant == std::string::npos ? newInteger.size() - 1 : firstSignificant);

  out.append(text.substr(0, integerBegin));  // spaces and sign
  out += newInteger;
  if (!newFraction.empty()) {
    out += separator;
    out += newFraction;
  }
  out.append(text.substr(exponentBegin));  // exponent and spaces
  return true;
}

}  // namespace ldfo::batch
