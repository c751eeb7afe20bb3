#pragma once
// The text an error box shows for an error's message: the message, with a full stop added when it
// is not empty and its last character comes after "." (U+002E). A message ending in a letter, a
// digit, "?" or any non-ASCII character gets one; one ending in ".", "!", ")", an apostrophe, a
// comma or a space gets none. The window's box and the error column of ldfo-batch both show it.

#include <string>
#include <string_view>

namespace ldfo {

// For a UTF-8 message. Every byte of a non-ASCII character lies above "." as the character
// does, so the last byte decides; a message that is not valid UTF-8 is judged the same way.
// Looks at that one byte only, whatever the message's length.
constexpr bool ErrorBoxAddsFullStop(std::string_view message) {
  return !message.empty() && static_cast<unsigned char>(message.back()) > '.';
}

// Appends the box's text for the message to `out`.
void AppendErrorBoxText(std::string& out, std::string_view message);

}  // namespace ldfo
