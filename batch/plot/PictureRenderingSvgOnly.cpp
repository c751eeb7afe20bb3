// The picture where librsvg and cairo are not linked in (Windows): the SVG document only. The
// options refuse the other kinds by name before anything is read (KindIsDrawn).

#include <stdexcept>

#include "batch/plot/PictureRendering.h"

namespace ldfo::batch {

std::string RenderedPicture(std::string_view svg, PictureKind kind) {
  if (kind != PictureKind::kSvg) throw std::logic_error("only SVG pictures are drawn here");
  return std::string(svg);
}

bool KindIsDrawn(PictureKind kind) { return kind == PictureKind::kSvg; }

}  // namespace ldfo::batch
