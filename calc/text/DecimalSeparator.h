#pragma once
// The one decimal separator of the process, shared by both directions of number text conversion.
// The platform layer sets it from the user's numeric locale at start-up and after each change.

#include <string_view>

namespace ldfo {

// "." until set. A value that is not a Unicode scalar value (a surrogate, beyond U+10FFFF) or is
// NUL cannot be a separator and sets ".".
void SetDecimalSeparator(char32_t separator);
char32_t DecimalSeparator();
// The same separator in UTF-8, as the conversions match and write it.
std::string_view DecimalSeparatorText();

}  // namespace ldfo
