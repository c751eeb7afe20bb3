#pragma once
// The picture's SVG document drawn into a PNG or a PDF file by librsvg on cairo, in memory.

#include <string>
#include <string_view>

#include "batch/plot/PictureKind.h"

namespace ldfo::batch {

// The file's bytes: the document itself for kSvg, else what librsvg draws of it. A PNG is drawn
// at twice the natural size (192 dpi, sharp on a high-density screen and in print), a PDF as one
// page of the natural size at 96 px to the inch. Throws std::runtime_error, with librsvg's or
// cairo's words, when the drawing fails.
std::string RenderedPicture(std::string_view svg, PictureKind kind);

// Whether this build draws the kind: SVG always; PNG and PDF where librsvg and cairo are linked
// in (PictureRendering.cpp), which is not the case on Windows (PictureRenderingSvgOnly.cpp),
// where Debian has no MinGW build of them.
bool KindIsDrawn(PictureKind kind);

}  // namespace ldfo::batch
