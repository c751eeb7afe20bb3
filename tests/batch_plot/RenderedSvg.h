#pragma once
// An SVG document rendered by librsvg (rsvg-convert) at its natural size, as RGBA pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace ldfo::batch {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// "#RRGGBB"
Rgb FromHex(const std::string& hex);
// The colour over white at this opacity, as a renderer blends it.
Rgb OverWhite(Rgb colour, double opacity);

class RenderedSvg {
 public:
  // Writes the document to a file of its own, renders it; Ok() tells whether that worked and
  // Problem() why not.
  explicit RenderedSvg(const std::string& svg);

  bool Ok() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& SvgPath() const { return svgPath_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at (x, y) px of the natural size, rounded to the pixel it lies in.
  Rgb At(double x, double y) const;

 private:
  std::string svgPath_;
  std::string problem_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace ldfo::batch
