#pragma once
// The picture of a batch too large to draw crystal by crystal (more than kDrawnOneByOneAtMost):
// the offsets as a histogram of 4 px columns, the part of each column in a set shaded in the
// sets' colour and the stretches the sets cover as bands over it; below it Ld against the
// offsets as a grid of 8 px cells shaded by how many crystals fall in each; the first sets'
// members and the crystals not computed listed under the chart. However many the crystals, the
// document holds at most a few thousand elements.

#include <string>

#include "batch/plot/SpreadPlot.h"

namespace ldfo::batch {

// The document for input.points (input.crystals: the listed sets' members).
std::string DensityPlotSvg(const PlotInput& input);

}  // namespace ldfo::batch
