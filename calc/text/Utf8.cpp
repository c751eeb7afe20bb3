/*
 * Encodes one scalar value as one to four UTF-8 bytes, lead byte first.
 */
#include "calc/text/Utf8.h"

namespace ldfo {

Utf8Char::Utf8Char(char32_t c) {
  auto put = [this](unsigned v) { bytes_[size_++] = static_cast<char>(v); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    // U+066B becomes D9 AB: 0x66B >> 6 is 0x19, the low six bits 0x2B.
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

}  // namespace ldfo
