#pragma once
// An SVG 1.1 document written element by element. Attribute values and texts given here are
// escaped (XmlText); names and the numbers formatted by the caller are the program's own.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace ldfo::batch {

using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;

class SvgDocument {
 public:
  SvgDocument(double width, double height, std::string_view title);

  // <name attributes/>, or with a <title> child (a browser shows it on hover).
  void Element(std::string_view name, Attributes attributes, std::string_view tooltip = {});
  // <text attributes>text</text>
  void Text(Attributes attributes, std::string_view text);
  void Open(std::string_view name, Attributes attributes);
  void Close(std::string_view name);

  // The document, closed.
  std::string Finish();

 private:
  void Start(std::string_view name, Attributes attributes);

  std::string out_;
};

}  // namespace ldfo::batch
