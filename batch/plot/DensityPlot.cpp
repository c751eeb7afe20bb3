/*
 * Bins the crystals into fixed columns and cells, then draws the bins as two charts that share one
 * offset axis. A first pass over the points finds the ranges the axes are built from; a second
 * maps each point through those axes into a column and an Ld cell. Both passes must skip the same
 * points, those whose offset or Ld is not finite, or the counts would take in points the ranges
 * ignore. Later elements paint over earlier ones, so the bands come after the columns they tint.
 */
#include "batch/plot/DensityPlot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "batch/plot/LinearAxis.h"
#include "batch/plot/PlotColours.h"
#include "batch/plot/PlotLayout.h"
#include "batch/plot/PlotParts.h"
#include "batch/plot/SvgDocument.h"
#include "batch/plot/SvgText.h"
#include "batch/plot/TextWidth.h"

namespace ldfo::batch {
namespace {

constexpr double kLeft = 84;
// An x coordinate, not a margin. The width from kLeft to kRight is a multiple of both bin widths;
// a remainder would be counted in the last column or cell, past its drawn edge.
constexpr double kRight = PlotLayout::kWidth - 28;
constexpr double kTop = 64;
constexpr double kBandRow = 22;       // the sets' band labels, above the columns
constexpr double kColumnsHeight = 160;
constexpr double kColumnWidth = 4;    // 212 columns across the panel
constexpr double kCellSize = 8;       // the Ld grid: 106 by 32 cells at most
constexpr double kLdHeight = 256;
constexpr double kAxisGap = 64;

// A run of adjacent columns that hold sets' members, both ends inclusive, with the smallest and
// largest set number found in it.
struct Stretch {
  int firstColumn, lastColumn;
  int lowestSet, highestSet;
};

}  // namespace

std::string DensityPlotSvg(const PlotInput& input) {
  const double width = kRight - kLeft;
  const auto columns = static_cast<int>(width / kColumnWidth);
  // The range of the offsets and of Ld, in one pass.
  double low = 0, high = 0, ldLow = 0, ldHigh = 0;
  bool any = false;
  int sets = 0;
  for (const PlotPoint& p : input.points) {
    const double offset = (p.foKHz - input.medianFoKHz) * 1000.0;
    if (!std::isfinite(offset) || !std::isfinite(p.ldMH)) continue;
    // The first finite point replaces the initial zeros, so a batch wholly above or below the
    // median does not have 0 forced into its range. With no finite point the zeros remain, and
    // LinearAxis widens them to -1 to 1.
    low = any ? std::min(low, offset) : offset;
    high = any ? std::max(high, offset) : offset;
    ldLow = any ? std::min(ldLow, p.ldMH) : p.ldMH;
    ldHigh = any ? std::max(ldHigh, p.ldMH) : p.ldMH;
    sets = std::max(sets, p.set);
    any = true;
  }
  const double unitHz = OffsetUnitHz(std::max(std::abs(low), std::abs(high)));
  // Keeps the outermost points off the frame: offsets from -50 to 50 Hz get a pad of 4, so the
  // axis runs from -54 to 54 Hz.
  const double pad = (high - low) * 0.04;
  const LinearAxis offsetAxis((low - pad) / unitHz, (high + pad) / unitHz, kLeft, kRight);
  const Box strip{kLeft, kTop, width, kBandRow + kColumnsHeight};
  const Box ld{kLeft, strip.Bottom() + kAxisGap, width, kLdHeight};
  const double ldPad = (ldHigh - ldLow) * 0.08;
  const LinearAxis ldAxis(ldLow - ldPad, ldHigh + ldPad, ld.Bottom(), ld.top);
  const auto rows = static_cast<int>(kLdHeight / kCellSize);
  const auto cellColumns = static_cast<int>(width / kCellSize);

  // Counts per column (all, in a set), the sets in each column, and per Ld cell.
  std::vector<std::size_t> all(columns, 0), inSet(columns, 0);
  std::vector<int> lowestSet(columns, 0), highestSet(columns, 0);
  std::vector<std::size_t> cells(static_cast<std::size_t>(rows * cellColumns), 0);
  for (const PlotPoint& p : input.points) {
    const double offset = (p.foKHz - input.medianFoKHz) * 1000.0;
    if (!std::isfinite(offset) || !std::isfinite(p.ldMH)) continue;
    const double x = offsetAxis.Map(offset / unitHz) - kLeft;
    // The clamp keeps the index valid at the panel's right edge, where x equals the width: 848 / 4
    // gives 212, one past the last column.
    const int column = std::clamp(static_cast<int>(x / kColumnWidth), 0, columns - 1);
    ++all[column];
    if (p.set > 0) {
      ++inSet[column];
      // 0 stands for no set seen yet, so it must not take part in the minimum.
      lowestSet[column] = lowestSet[column] == 0 ? p.set : std::min(lowestSet[column], p.set);
      highestSet[column] = std::max(highestSet[column], p.set);
    }
    const int cellColumn = std::clamp(static_cast<int>(x / kCellSize), 0, cellColumns - 1);
    // Rows count upwards from the panel's bottom, against y: an Ld mapped 20 px above the bottom
    // gives 20 / 8, so row 2.
    const int row = std::clamp(static_cast<int>((ld.Bottom() - ldAxis.Map(p.ldMH)) / kCellSize), 0,
                               rows - 1);
    ++cells[static_cast<std::size_t>(row * cellColumns + cellColumn)];
  }

  const std::vector<ListLine> members = SetMemberLines(input, sets);
  const std::vector<ListLine> failed = FailedLines(input.failedIds);
  const double listTop = ld.Bottom() + kAxisGap + 8;
  // Must agree with the two DrawLines calls at the end: 8 px follow the members' lines when there
  // are any, and 16 px are taken off when both lists are empty.
  const double height =
      listTop + static_cast<double>(members.size() + failed.size()) * kListLineHeight +
      (members.empty() ? 0 : 8) - (members.empty() && failed.empty() ? 16 : 0);

  const std::string heading = Heading(input.points.size(), input.medianFoKHz);
  SvgDocument svg(PlotLayout::kWidth, height, heading);
  // Too many crystals to draw one by one: the line says how the columns count them.
  std::string matching = "Each column counts the crystals of its 4 px of Fo";
  if (input.setSize <= 0) {
    matching = "No matching asked for. " + matching + ".";
  } else if (sets == 0) {
    matching = MatchingLine(input, 0, false) + " " + matching + ".";
  } else {
    matching = std::to_string(sets) + (sets == 1 ? " set" : " sets") + " of " +
               std::to_string(input.setSize) + " within " + Significant(input.toleranceHz, 6) +
               " Hz. " + matching + ", the sets' members in colour, the stretches they cover shaded.";
  }
  TitleLines(svg, heading, matching);

  // The columns: grey for the crystals in no set, the sets' colour under it for those in one.
  const double columnsTop = strip.top + kBandRow;
  const std::size_t most = *std::max_element(all.begin(), all.end());
  OffsetAxis(svg, offsetAxis, OffsetUnitName(unitHz), strip, columnsTop);
  const auto barHeight = [&](std::size_t count) {
    // The fullest column is 154 px high, 6 short of the room; with 200 crystals in it, a column of
    // 50 gets 38.5 px. The test for 0 avoids 0 / 0 when no point was counted.
    return most == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(most) * (kColumnsHeight - 6);
  };
  for (int c = 0; c < columns; ++c) {
    if (all[c] == 0) continue;
    const double x = kLeft + c * kColumnWidth;
    // At least 1 px, so that one crystal still shows beside a column of thousands. The matched
    // part has the same minimum and cannot exceed the total, so the grey height, their difference,
    // is not negative.
    const double total = std::max(barHeight(all[c]), 1.0);
    const double matched = inSet[c] == 0 ? 0.0 : std::max(barHeight(inSet[c]), 1.0);
    svg.Element("rect", {{"x", Px(x)},
                         {"y", Px(strip.Bottom() - total)},
                         {"width", Px(kColumnWidth)},
                         {"height", Px(total - matched)},
                         {"fill", kNoSetColour}},
                std::to_string(all[c]) + " crystals, " + std::to_string(inSet[c]) + " in sets");
    if (matched > 0) {
      svg.Element("rect", {{"x", Px(x)},
                           {"y", Px(strip.Bottom() - matched)},
                           {"width", Px(kColumnWidth)},
                           {"height", Px(matched)},
                           {"fill", MarkColour(1)}});
    }
  }
  // The stretches of neighbouring columns that hold sets' members, as bands with the sets'
  // numbers where they fit.
  std::vector<Stretch> stretches;
  for (int c = 0; c < columns; ++c) {
    if (inSet[c] == 0) continue;
    // Columns are visited from left to right, so only the last stretch can grow. Members in
    // columns 10 to 12 and in 20 give two stretches, 10 to 12 and 20 to 20.
    if (!stretches.empty() && stretches.back().lastColumn == c - 1) {
      Stretch& s = stretches.back();
      s.lastColumn = c;
      s.lowestSet = std::min(s.lowestSet, lowestSet[c]);
      s.highestSet = std::max(s.highestSet, highestSet[c]);
    } else {
      stretches.push_back({c, c, lowestSet[c], highestSet[c]});
    }
  }
  for (const Stretch& s : stretches) {
    const double left = kLeft + s.firstColumn * kColumnWidth;
    // lastColumn is inclusive, so the band ends where the next column starts: columns 10 to 12
    // span x from 124 to 136.
    const double right = kLeft + (s.lastColumn + 1) * kColumnWidth;
    svg.Element("rect", {{"x", Px(left)},
                         {"y", Px(columnsTop)},
                         {"width", Px(right - left)},
                         {"height", Px(strip.Bottom() - columnsTop)},
                         {"fill", MarkColour(1)},
                         {"fill-opacity", Decimal(kBandOpacity, 2)}});
    const std::string label = s.lowestSet == s.highestSet
                                  ? "set " + std::to_string(s.lowestSet)
                                  : "sets " + std::to_string(s.lowestSet) + "\xE2\x80\x93" +
                                        std::to_string(s.highestSet);
    if (TextWidthPx(label, 12) + 4 > right - left) continue;
    svg.Text({{"x", Px((left + right) / 2)},
              {"y", Px(strip.top + 16)},
              {"text-anchor", "middle"},
              {"font-size", "12"},
              {"font-weight", "bold"},
              {"fill", MarkColour(1)}},
             label);
  }
  Frame(svg, strip);

  // Ld: each cell shaded by its count, on a logarithmic scale so that a lone crystal shows.
  LdAxis(svg, ldAxis, ld);
  OffsetAxis(svg, offsetAxis, OffsetUnitName(unitHz), ld, ld.top);
  const std::size_t fullest = *std::max_element(cells.begin(), cells.end());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cellColumns; ++c) {
      const std::size_t count = cells[static_cast<std::size_t>(r * cellColumns + c)];
      if (count == 0) continue;
      // The fullest cell gets 1. With 1000 crystals there, a lone one elsewhere gets 0.2 + 0.8 *
      // 0.693 / 6.909, about 0.28. Empty cells are skipped above, so the divisor is not 0 here.
      const double shade = 0.2 + 0.8 * std::log1p(static_cast<double>(count)) /
                                     std::log1p(static_cast<double>(fullest));
      svg.Element("rect", {{"x", Px(kLeft + c * kCellSize)},
                           {"y", Px(ld.Bottom() - (r + 1) * kCellSize)},
                           {"width", Px(kCellSize)},
                           {"height", Px(kCellSize)},
                           {"fill", kNoSetColour},
                           {"fill-opacity", Decimal(shade, 2)}});
    }
  }
  Frame(svg, ld);
  const double next = DrawLines(svg, members, listTop);
  DrawLines(svg, failed, members.empty() ? listTop : next + 8);
  return svg.Finish();
}

}  // namespace ldfo::batch
