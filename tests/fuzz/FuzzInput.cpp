#include "FuzzInput.h"

#include "calc/float/FloatUnit.h"

namespace ldfo::fuzz {

namespace {

// The window's default texts with "," where the separator goes.
constexpr std::array<std::string_view, 6> kDefaults = {"22",  "360",      "220",
                                                       "6,3", "8862,729", "8867,343"};

// The code point of a well-formed UTF-8 sequence at the start of `bytes` and its length, or a
// length of 0.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned lead = byte(0);
  std::size_t length;
  char32_t c;
  char32_t least;
  if (lead >= 0xC0 && lead < 0xE0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (bytes.size() < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
  if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {0, 0};
  return {c, length};
}

}  // namespace

char32_t TakeSeparator(std::string_view& bytes) {
  if (bytes.empty()) return U',';
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    bytes.remove_prefix(1);
    return lead;
  }
  const auto [c, length] = DecodeUtf8(bytes);
  if (length != 0) {
    bytes.remove_prefix(length);
    return c;
  }
  bytes.remove_prefix(1);
  return lead;
}

std::uint16_t TakeControlWord(std::string_view& bytes) {
  if (bytes.empty()) return StartupFloatControl;
  const unsigned char masks = static_cast<unsigned char>(bytes[0]);
  bytes.remove_prefix(1);
  // 0x1300: infinity control, 64-bit significand, round to nearest, as every setting of the
  // program has them; the byte gives the masks (and the two reserved bits above them).
  return static_cast<std::uint16_t>(0x1300 | masks);
}

CalculateTexts SplitCalculateTexts(std::string_view bytes, std::string_view separator) {
  CalculateTexts out;
  std::size_t field = 0;
  for (; field < out.texts.size(); ++field) {
    if (bytes.empty() && field > 0) break;
    const std::size_t lf = field + 1 < out.texts.size() ? bytes.find('\n') : std::string_view::npos;
    out.texts[field] = std::string(bytes.substr(0, lf));
    bytes = lf == std::string_view::npos ? std::string_view{} : bytes.substr(lf + 1);
    if (lf == std::string_view::npos) {
      ++field;
      break;
    }
  }
  for (; field < out.texts.size(); ++field) {
    std::string text;
    for (char c : kDefaults[field]) {
      if (c == ',') {
        text += separator;
      } else {
        text += c;
      }
    }
    out.texts[field] = text;
  }
  return out;
}

}  // namespace ldfo::fuzz
