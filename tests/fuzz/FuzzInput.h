#pragma once
// How the fuzz targets read their bytes. Both take the decimal separator first, so that every
// separator the process could be given (a digit, a space, "E", a sign, a character of several
// bytes, NUL) meets every text:
//   a byte below 0x80          that character (NUL stands for "no separator to be had");
//   a valid UTF-8 sequence     that character;
//   any other byte b >= 0x80   the character U+00b (b as a Latin-1 code point).
// The number target then takes one byte of the caller's control word, whose condition masks
// it sets (0x1300 | byte: 64-bit precision, nearest, the byte's masks), and the rest is the text.
// The Calculate target splits the rest at line feeds into the six texts C1, C2, C3, Cs, F1, F2;
// texts it does not supply are the window's defaults, written with the chosen separator, and
// anything after the sixth line feed belongs to F2.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ldfo::fuzz {

char32_t TakeSeparator(std::string_view& bytes);
std::uint16_t TakeControlWord(std::string_view& bytes);

struct CalculateTexts {
  std::array<std::string, 6> texts;  // C1, C2, C3, Cs, F1, F2
};

// `separator` is the separator in force, for the defaults.
CalculateTexts SplitCalculateTexts(std::string_view bytes, std::string_view separator);

}  // namespace ldfo::fuzz
