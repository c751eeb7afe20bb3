/*
 * Builds one quoted line, escaping byte by byte. The quote and the backslash are escaped as well,
 * so neither can be mistaken for the closing quote or for the start of an escape.
 */
#include "ReportText.h"

#include <cstdio>

namespace ldfo::fuzz {

namespace {
constexpr std::size_t kShownEnd = 80;  // bytes shown at each end of a long text

void Escape(std::string& out, std::string_view bytes) {
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += ch;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
}
}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  if (text.size() <= 2 * kShownEnd) {
    Escape(out, text);
  } else {
    // The cut may split a multi-byte character, which does no harm because its bytes are escaped
    // singly.
    Escape(out, text.substr(0, kShownEnd));
    out += "\"…(" + std::to_string(text.size()) + " bytes in all)…\"";
    Escape(out, text.substr(text.size() - kShownEnd));
  }
  return out + "\"";
}

}  // namespace ldfo::fuzz
