#pragma once
// Texts as a failure report shows them: in quotes, bytes outside printable ASCII as \xNN, and a
// long text cut to its ends with the length in between, so that a megabyte input still gives a
// readable line.

#include <string>
#include <string_view>

namespace ldfo::fuzz {

std::string Quoted(std::string_view text);

}  // namespace ldfo::fuzz
