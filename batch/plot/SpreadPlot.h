#pragma once
// The picture of a batch's spread as an SVG 1.1 document: every crystal as a mark on an axis of
// Fo offsets from the batch's median, the matched sets shaded and labelled, the crystals that
// could not be computed listed by id; below it Ld against the same offsets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ldfo::batch {

struct PlotCrystal {
  std::string id;  // as the user's CSV has it: any text; "line N" for a blank id or none
  double foKHz;
  double ldMH;
  int set;                  // 1, 2, ...; 0 = in no set
  bool ldExcluded = false;  // left out of the matching by the Ld filter: drawn hollow
  std::uint64_t line = 0;   // the input line its record starts on
  std::string warning = {};  // what looks wrong with it (the rows' warning column), or empty
};

// A computed crystal of a batch too large to draw one by one: where it lies, and its set.
struct PlotPoint {
  double foKHz;
  double ldMH;
  int set;  // 1, 2, ...; 0 = in no set
};

struct PlotInput {
  // The computed crystals, each drawn with its mark (and its id, in a batch of up to
  // kIdsDrawnAtMost). For a batch of more than kDrawnOneByOneAtMost, `points` holds them all
  // instead, and `crystals` only the members of the sets listed under the chart.
  std::vector<PlotCrystal> crystals;
  std::vector<std::string> failedIds;  // the rows that could not be computed, by name as above
  double medianFoKHz;
  int setSize;  // 0: no matching was asked for
  double toleranceHz;
  std::vector<PlotPoint> points = {};
  bool anyLdExcluded = false;  // with `points`: whether the Ld filter left any crystal out
};

// Up to this many crystals each one's id is drawn beside its mark; above it the sets' members
// are listed under the chart instead.
inline constexpr std::size_t kIdsDrawnAtMost = 200;
// Above this many the picture shows the batch's density (a histogram of the offsets, the sets
// as bands, Ld as a grid of counts), so that its size stays bounded however large the batch.
inline constexpr std::size_t kDrawnOneByOneAtMost = 5000;
// The sets whose members are listed under the chart: the first ones by number.
inline constexpr std::size_t kSetsListedAtMost = 40;

// The whole document, UTF-8. Every text from the input is escaped, and bytes that XML cannot
// hold (invalid UTF-8, control characters) become U+FFFD, so any id leaves it well-formed.
std::string SpreadPlotSvg(const PlotInput& input);

}  // namespace ldfo::batch
