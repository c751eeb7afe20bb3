/*
 * Turns texts and numbers into strings for the document. XmlText walks its input one UTF-8
 * sequence at a time: Sequence checks the form, XmlCanHold whether XML permits the character.
 * Numbers go through std::to_chars, which ignores the locale. Shortening leaves markup characters
 * as they are; escaping is left to XmlText.
 */
#include "batch/plot/SvgText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace ldfo::batch {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

// The length of the well-formed UTF-8 sequence at the start of s and its code point, or 0.
std::size_t Sequence(std::string_view s, char32_t& c) {
  // Reads the first byte unchecked, so s must not be empty.
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  std::size_t length;
  char32_t lowest;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0xF5 upwards only values past
  // U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, lowest = 0x80, c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, lowest = 0x800, c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, lowest = 0x10000, c = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

bool XmlCanHold(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

std::string XmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = Sequence(text, c);
    if (length == 0) {
      out += kReplacement;
      // Skips one byte only, so that a good character right after a broken byte survives.
      text.remove_prefix(1);
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        if (XmlCanHold(c)) {
          out += text.substr(0, length);
        } else {
          out += kReplacement;
        }
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string Decimal(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  // The largest double has 309 digits before the point; with sign and point that leaves room for
  // 89 decimals.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string s(buffer, result.ptr);
  // A tiny negative value rounds to "-0.00": the axis shows 0.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string Px(double value) { return Decimal(value, 2); }

std::string DrawnId(std::string_view id) {
  constexpr std::size_t kLongest = 40;
  const std::string whole = Shortened(id, kLongest);
  return whole.size() == id.size() ? whole : Shortened(id, kLongest - 1);
}

std::string Shortened(std::string_view text, std::size_t maxCharacters) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Reached only when one character more than the limit starts, so a text of exactly
    // maxCharacters comes back whole. With a limit of 3, "abcd" becomes "abc…": the ellipsis comes
    // on top of the limit.
    if (characters == maxCharacters) return std::string(text.substr(0, i)) + std::string(kEllipsis);
    ++characters;
  }
  return std::string(text);
}

}  // namespace ldfo::batch

namespace ldfo::batch {

std::string Significant(double value, int digits) {
  if (!std::isfinite(value)) return "\xE2\x80\x94";  // an em dash: no value
  char buffer[64];
  // The general format drops trailing zeros and turns to an exponent for large or tiny values:
  // with 7 digits, 12345678 gives "1.234568e+07".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return std::string(buffer, result.ptr);
}

}  // namespace ldfo::batch
