/*
 * Prepares input text for display in two independent steps: shortening a long value and escaping
 * what a terminal would act on. Both walk the text through SequenceLength, so they agree on what
 * one character is, and an invalid byte counts as one. Shortening does not escape, and it belongs
 * first: an ESC is one character raw but four once written as \x1b.
 */
#include "batch/TerminalText.h"

#include "calc/Messages.h"

namespace ldfo::batch {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// The length of the valid UTF-8 sequence starting at text[i] (1 to 4), or 0 for an invalid one:
// overlong forms, surrogates and code points past U+10FFFF are invalid.
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only begin overlong forms, and leads
  // above 0xF4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and this check keeps byte(k) within it.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(k) & 0x3F);
  }
  // The smallest code that needs this length: E0 80 80 decodes to 0, below 0x800, and is refused
  // as overlong.
  const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The window's number message around its "%s": "'" before, "' is not a valid ..." after.
struct Around {
  std::string_view before, after;
};

// The views point into the message's own text, which must contain "%s".
Around NumberMessage() {
  const std::string_view text = MessageText(Msg::SInvalidFloat);
  const std::size_t hole = text.find("%s");
  return {text.substr(0, hole), text.substr(hole + 2)};
}

// Characters as a terminal shows them: one per UTF-8 sequence, one per stray byte.
std::size_t CharacterCount(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) {
    char32_t code = 0;
    const std::size_t length = SequenceLength(text, i, code);
    i += length == 0 ? 1 : length;
  }
  return characters;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t length = SequenceLength(text, i, code);
    if (length == 0) {
      AppendHexByte(out, static_cast<unsigned char>(text[i]));
      // Advances one byte only, so that a valid character right after a stray byte is still
      // recognised.
      ++i;
      continue;
    }
    if (code == '\n') {
      out += "\\n";
    } else if (code == '\r') {
      out += "\\r";
    } else if (code == '\t') {
      out += "\\t";
    } else if (code < 0x20 || code == 0x7F) {
      AppendHexByte(out, static_cast<unsigned char>(code));
    } else if (code >= 0x80 && code <= 0x9F) {
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
}

std::string ShownValue(std::string_view value) {
  std::size_t cut = 0;
  for (std::size_t characters = 0; cut < value.size(); ++characters) {
    // Tested before the next character is taken, so a value of exactly 80 characters ends the loop
    // and gets no ellipsis.
    if (characters == kEchoedCharacters) {
      return std::string(value.substr(0, cut)) + "\xE2\x80\xA6";  // U+2026 HORIZONTAL ELLIPSIS
    }
    char32_t code = 0;
    const std::size_t length = SequenceLength(value, cut, code);
    cut += length == 0 ? 1 : length;
  }
  return std::string(value);
}

std::string WithShownValue(std::string_view message) {
  const Around around = NumberMessage();
  // The first opening and the last closing are taken, so a value that itself contains a quote
  // stays whole.
  const std::size_t open = message.find(around.before);
  const std::size_t close = message.rfind(around.after);
  // Also refuses a closing part that begins before the opening one ends, where the length below
  // would wrap around.
  if (open == std::string_view::npos || close == std::string_view::npos ||
      close < open + around.before.size()) {
    return std::string(message);
  }
  const std::size_t start = open + around.before.size();
  const std::string_view value = message.substr(start, close - start);
  const std::size_t characters = CharacterCount(value);
  if (characters <= kEchoedCharacters) return std::string(message);
  std::string out(message.substr(0, start));
  out += ShownValue(value);
  out += around.after.front();  // the closing quote, then how long the value was
  out += " (" + std::to_string(characters) + " characters)";
  // The closing quote at `close` has already been written, so the rest resumes one past it. A
  // value of 100 digits gives its first 80, the ellipsis, the quote, " (100 characters)" and then
  // the message's ending.
  out += message.substr(close + 1);
  return out;
}

}  // namespace ldfo::batch
