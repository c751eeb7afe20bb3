/*
 * Appends a message to existing text, adding the full stop where needed.
 */
#include "calc/ErrorBoxText.h"

namespace ldfo {

void AppendErrorBoxText(std::string& out, std::string_view message) {
  out += message;
  if (ErrorBoxAddsFullStop(message)) out += '.';
}

}  // namespace ldfo
