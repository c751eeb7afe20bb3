#pragma once
// A batch, where its picture puts everything, and the picture as librsvg draws it.

#include <utility>

#include "batch/plot/PlotLayout.h"
#include "batch/plot/SpreadPlot.h"
#include "tests/batch_plot/RenderedSvg.h"

namespace ldfo::batch {

struct DrawnPlot {
  explicit DrawnPlot(PlotInput batch)
      : input(std::move(batch)), layout(input), picture(SpreadPlotSvg(input)) {}

  PlotInput input;
  PlotLayout layout;
  RenderedSvg picture;
};

}  // namespace ldfo::batch
