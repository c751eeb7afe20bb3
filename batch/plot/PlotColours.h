#pragma once
// The picture's colours and marks: each set a hue and a shape, grey circles for crystals in no
// set, the sets' bands a light tint of their hue.

#include <array>
#include <cstddef>

namespace ldfo::batch {

// Colour-blind-safe hues that read on white and in grey print.
inline constexpr std::array<const char*, 8> kSetColours = {
    "#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00", "#56B4E9", "#8C510A", "#7B3294"};
inline constexpr const char* kNoSetColour = "#4D4D4D";
inline constexpr double kBandOpacity = 0.15;

// The shapes of the marks: sets 1 to 8 are circles in the eight hues, 9 to 16 squares, 17 to 24
// triangles, 25 to 32 diamonds, so that no two of the first 32 sets look alike (and neighbours
// in Fo, whose numbers follow one another, always differ in hue); every set's number is drawn
// with it besides.
enum class MarkShape { kCircle, kSquare, kTriangle, kDiamond };
inline constexpr std::size_t kShapeCount = 4;

// Past the 32 hues and shapes, the sets' bands are hatched: sets 33 to 64 with lines rising to
// the right, 65 to 96 falling, 97 to 128 both; so no two of the first 128 sets (every set of a
// batch small enough to show its ids) look alike.
inline constexpr int kHatchCount = 4;
constexpr int HatchOf(int set) {
  if (set <= 0) return 0;
  return static_cast<int>(static_cast<std::size_t>(set - 1) /
                          (kSetColours.size() * kShapeCount) % kHatchCount);
}

// set 1, 2, ...; 0 for none
constexpr const char* MarkColour(int set) {
  return set <= 0 ? kNoSetColour
                  : kSetColours[static_cast<std::size_t>(set - 1) % kSetColours.size()];
}

constexpr MarkShape ShapeOf(int set) {
  if (set <= 0) return MarkShape::kCircle;
  return static_cast<MarkShape>(static_cast<std::size_t>(set - 1) / kSetColours.size() %
                                kShapeCount);
}

}  // namespace ldfo::batch
