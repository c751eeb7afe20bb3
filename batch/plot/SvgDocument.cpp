/*
 * Builds the document as one string that each call appends to, so elements stand in the order of
 * the calls. The constructor writes the root's start tag and Finish its end tag. Between them an
 * Open needs a Close of the same name, since nothing here tracks nesting.
 */
#include "batch/plot/SvgDocument.h"

#include "batch/plot/SvgText.h"

namespace ldfo::batch {

SvgDocument::SvgDocument(double width, double height, std::string_view title) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string w = Px(width);
  const std::string h = Px(height);
  out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w +
          "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
          "\" font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" font-size=\"13\">\n";
  out_ += "<title>" + XmlText(title) + "</title>\n";
}

// Leaves the tag without its ">", so that the caller can end it as an empty element or go on to
// content.
void SvgDocument::Start(std::string_view name, Attributes attributes) {
  out_ += '<';
  out_ += name;
  for (const auto& [key, value] : attributes) {
    out_ += ' ';
    out_ += key;
    out_ += "=\"";
    out_ += XmlText(value);
    out_ += '"';
  }
}

void SvgDocument::Element(std::string_view name, Attributes attributes, std::string_view tooltip) {
  Start(name, attributes);
  if (tooltip.empty()) {
    out_ += "/>\n";
    return;
  }
  out_ += "><title>" + XmlText(tooltip) + "</title></";
  out_ += name;
  out_ += ">\n";
}

void SvgDocument::Text(Attributes attributes, std::string_view text) {
  Start("text", attributes);
  out_ += '>' + XmlText(text) + "</text>\n";
}

void SvgDocument::Open(std::string_view name, Attributes attributes) {
  Start(name, attributes);
  out_ += ">\n";
}

void SvgDocument::Close(std::string_view name) {
  out_ += "</";
  out_ += name;
  out_ += ">\n";
}

std::string SvgDocument::Finish() {
  out_ += "</svg>\n";
  // The string is moved out, so Finish has to be the last call.
  return std::move(out_);
}

}  // namespace ldfo::batch
