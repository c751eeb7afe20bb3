#pragma once
// The UTF-8 form of one Unicode character, for the decimal separator in number texts.

#include <array>
#include <cstdint>
#include <string_view>

namespace ldfo {

class Utf8Char {
 public:
  explicit Utf8Char(char32_t c);  // c must be a Unicode scalar value
  std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 4> bytes_{};
  std::uint8_t size_ = 0;
};

constexpr bool IsUnicodeScalarValue(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace ldfo
