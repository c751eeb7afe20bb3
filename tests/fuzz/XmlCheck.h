#pragma once
// Whether a document is well-formed XML 1.0, as a browser or librsvg requires before drawing
// anything: valid UTF-8 without the control characters XML forbids, one root element, every
// element closed in order, attributes quoted, every "&" an entity or a character reference.
// Returns "" or the first fault with its byte offset. No DTD, no namespaces checked.

#include <string>
#include <string_view>

namespace ldfo::fuzz {

std::string XmlProblem(std::string_view document);

}  // namespace ldfo::fuzz
