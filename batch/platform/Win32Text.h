#pragma once
// The batch's text is UTF-8 throughout; Windows' file and console calls take UTF-16. The two
// meet here only. Bytes that are no UTF-8 become U+FFFD, as Windows turns them.

#include <string>
#include <string_view>

namespace ldfo::batch::platform {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace ldfo::batch::platform
