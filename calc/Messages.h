#pragma once
// The program's message texts (resources/messages.def) and the one routine that fills them in.

#include <initializer_list>
#include <string>
#include <string_view>

namespace ldfo {

enum class Msg {
#define LDFO_MESSAGE(id, text) id,
#include "calc/messages.def"
#undef LDFO_MESSAGE
};

std::string_view MessageText(Msg id);

// Replaces each "%s" or "%p" of the text, left to right, by the next argument, taken literally:
// an argument is never read as a pattern, whatever it holds. Missing arguments leave "".
std::string FormatMessage(Msg id, std::initializer_list<std::string_view> args);

}  // namespace ldfo
