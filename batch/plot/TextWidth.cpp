#include "batch/plot/TextWidth.h"

#include <string_view>

namespace ldfo::batch {
namespace {

// Advance widths in em, rounded up from the font's: "W" 0.944, "M" and "m" 0.833, other
// capitals at most 0.778, digits 0.556, lower case at most 0.556 ("w" 0.722), the narrow ones
// 0.278 or less. Anything beyond ASCII counts a full em: wide enough for Cyrillic and CJK alike.
double Em(unsigned char c) {
  constexpr std::string_view kNarrow = " !'(),./:;I[]fijlrt|";
  if (c >= 0x80) return 1.0;
  if (c == 'W') return 0.95;
  if (c == 'M' || c == 'm') return 0.84;
  if (c == 'w') return 0.73;
  if (kNarrow.find(static_cast<char>(c)) != std::string_view::npos) return 0.34;
  if (c >= 'A' && c <= 'Z') return 0.78;
  if (c >= '0' && c <= '9') return 0.56;
  return 0.58;
}

}  // namespace

double TextWidthPx(std::string_view utf8, double fontSizePx) {
  double em = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // A character beyond ASCII counts once, at its first byte.
    if ((byte & 0xC0) == 0x80) continue;
    em += Em(byte);
  }
  return em * fontSizePx;
}

}  // namespace ldfo::batch
