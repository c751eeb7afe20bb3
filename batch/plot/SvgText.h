#pragma once
// Texts and numbers as they go into the SVG document.

#include <string>
#include <string_view>

namespace ldfo::batch {

// The text as XML character data or an attribute value: & < > " ' escaped; invalid UTF-8, the
// C0 controls other than tab, line feed and carriage return, and U+FFFE, U+FFFF replaced by
// U+FFFD, which XML 1.0 cannot hold even escaped.
std::string XmlText(std::string_view text);

// The number with this many decimals, "." as the separator whatever the locale, no "-0".
std::string Decimal(double value, int decimals);

// A coordinate in px: two decimals are finer than any screen or printer resolves.
std::string Px(double value);

// At most maxCharacters characters of the text (counted in UTF-8 code points), with "…" at the
// end when cut.
std::string Shortened(std::string_view text, std::size_t maxCharacters);

// A crystal's id as the picture draws it: at most 40 characters, the last of them "…" where it
// was cut, so that no id crowds out the others.
std::string DrawnId(std::string_view id);

}  // namespace ldfo::batch

namespace ldfo::batch {

// The number with at most this many significant digits, shortest form ("10000.1234567", "50").
std::string Significant(double value, int digits);

}  // namespace ldfo::batch
