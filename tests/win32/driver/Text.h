#pragma once
// UTF-8, the text of the driver's tables and of its report, and UTF-16, the text of Windows.

#include <string>
#include <string_view>

namespace ldfo::driver {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// "\r" and "\n" shown as the escapes, so that a report line stays one line.
std::string Visible(std::string_view utf8);

}  // namespace ldfo::driver
