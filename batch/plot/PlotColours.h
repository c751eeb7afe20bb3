#pragma once
// The picture's colours: one hue per set, grey for crystals in no set, the sets' bands a light
// tint of their hue.

#include <array>
#include <cstddef>

namespace ldfo::batch {

// Colour-blind-safe hues that read on white and in grey print; sets beyond eight repeat them,
// their labels telling them apart.
inline constexpr std::array<const char*, 8> kSetColours = {
    "#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00", "#56B4E9", "#8C510A", "#7B3294"};
inline constexpr const char* kNoSetColour = "#4D4D4D";
inline constexpr double kBandOpacity = 0.15;

// set 1, 2, ...; 0 for none
constexpr const char* MarkColour(int set) {
  return set <= 0 ? kNoSetColour
                  : kSetColours[static_cast<std::size_t>(set - 1) % kSetColours.size()];
}

}  // namespace ldfo::batch
