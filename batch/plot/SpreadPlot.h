#pragma once
// The picture of a batch's spread as an SVG 1.1 document: every crystal as a mark on an axis of
// Fo offsets from the batch's median, the matched sets shaded and labelled, the crystals that
// could not be computed listed by id; below it Ld against the same offsets.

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

struct PlotInput {
  std::vector<PlotCrystal> crystals;   // the computed ones
  std::vector<std::string> failedIds;  // the rows that could not be computed, by name as above
  double medianFoKHz;
  int setSize;  // 0: no matching was asked for
  double toleranceHz;
};

// The whole document, UTF-8. Every text from the input is escaped, and bytes that XML cannot
// hold (invalid UTF-8, control characters) become U+FFFD, so any id leaves it well-formed.
std::string SpreadPlotSvg(const PlotInput& input);

}  // namespace ldfo::batch
