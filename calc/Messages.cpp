/*
 * Looks up message texts by id and fills their placeholders in one pass.
 */
#include "calc/Messages.h"

#include <array>

namespace ldfo {

namespace {
// The table and Msg expand the same list, so an id's value is its index.
constexpr std::array kTexts = {
#define LDFO_MESSAGE(id, text) std::string_view(text),
#include "calc/messages.def"
#undef LDFO_MESSAGE
};
}  // namespace

std::string_view MessageText(Msg id) { return kTexts[static_cast<std::size_t>(id)]; }

std::string FormatMessage(Msg id, std::initializer_list<std::string_view> args) {
  std::string_view text = MessageText(id);
  std::size_t total = text.size();
  for (std::string_view a : args) total += a.size();
  std::string out;
  out.reserve(total);
  auto next = args.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Other percent signs are copied as they stand, and surplus arguments are ignored.
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'p')) {
      if (next != args.end()) out.append(*next++);
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace ldfo
