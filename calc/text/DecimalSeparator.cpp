#include "calc/text/DecimalSeparator.h"

#include "calc/text/Utf8.h"

namespace ldfo {

namespace {
// Written only by the platform layer on the user-interface thread, between conversions.
char32_t gSeparator = U'.';
Utf8Char gSeparatorText(U'.');  // encoded once here, not on every conversion
}  // namespace

void SetDecimalSeparator(char32_t separator) {
  gSeparator = (separator != 0 && IsUnicodeScalarValue(separator)) ? separator : U'.';
  gSeparatorText = Utf8Char(gSeparator);
}

char32_t DecimalSeparator() { return gSeparator; }
std::string_view DecimalSeparatorText() { return gSeparatorText.View(); }

}  // namespace ldfo
