#pragma once
// Batches to draw: small, well apart, stacked, crowded, spread wide, hostile.

#include <string>

#include "batch/plot/SpreadPlot.h"

namespace ldfo::batch {

inline constexpr double kMedianKHz = 10'000.0;

// A crystal at this offset from kMedianKHz.
PlotCrystal CrystalAt(std::string id, double offsetHz, double ldMH, int set);

// Twelve crystals at least 12 Hz apart, sets 1 {-100, -80 Hz} and 2 {0, +12 Hz}, the one at
// -30 Hz left out by the Ld filter, one failed row.
PlotInput Separated();
// Forty crystals of one batch as they come out of the oscillator, three sets of four, one left
// out by the Ld filter, one failed.
PlotInput FortyOfOneBatch();
// n crystals, all of the same Fo and Ld.
PlotInput AllEqual(int n);
// 2000 crystals, Fo normally spread (sigma 40 Hz), no sets.
PlotInput Crowd();
// Crystals of 7, 10 and 13 MHz in one file: offsets of megahertz.
PlotInput HugeSpread();

}  // namespace ldfo::batch
