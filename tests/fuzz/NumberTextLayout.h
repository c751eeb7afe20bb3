#pragma once
// The layout of a number as the result box shows it, checked independently of the code that
// writes it: "0"; or an optional "-", then fixed notation for decimal exponents E from -3 to P
// (E integer digits, or "0", the separator and -E zeros before the digits), otherwise
// scientific notation (one digit, the separator and more digits if there are any, "E", the
// exponent E - 1 without "+" or leading zeros); at most P significant digits; no zero at the end
// of the digits after the separator, and never a separator without a digit after it.

#include <string>
#include <string_view>

namespace ldfo::fuzz {

// "" when `text` is laid out so for `precision` digits, else what is wrong. The separator must
// not be a digit or "E", which would make the layout ambiguous.
std::string LayoutProblem(std::string_view text, std::string_view separator, int precision);

}  // namespace ldfo::fuzz
