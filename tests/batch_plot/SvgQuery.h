#pragma once
// What a reader of an SVG file finds in it, asked of libxml2's xmllint with an XPath expression.

#include <string>

namespace ldfo::batch {

// The value of the expression (a string, number or boolean) over the file; the test fails when
// xmllint cannot parse the file or the expression.
std::string XPath(const std::string& path, const std::string& expression);

// True when xmllint reads the file as well-formed XML.
bool WellFormed(const std::string& path);

}  // namespace ldfo::batch
