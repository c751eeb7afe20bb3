#pragma once
// What kind of file the picture is written as, from the name the user gives it.

#include <optional>
#include <string_view>

namespace ldfo::batch {

enum class PictureKind {
  kSvg,  // the document itself
  kPng,  // drawn by librsvg at twice the natural size, for a screen or a printer
  kPdf,  // drawn by librsvg as vectors, a page of the picture's size
};

// By the name's ending, in any case: ".svg", ".png" or ".pdf"; nothing for any other name.
std::optional<PictureKind> PictureKindOfName(std::string_view name);

}  // namespace ldfo::batch
