#pragma once
// What both pictures of a batch draw alike, the one of every crystal (SpreadPlot) and the one of
// a large batch's density (DensityPlot): frames, axes, the title lines, the list of the sets'
// members and of the crystals not computed.

#include <cstddef>
#include <string>
#include <vector>

#include "batch/plot/LinearAxis.h"
#include "batch/plot/PlotLayout.h"
#include "batch/plot/SpreadPlot.h"
#include "batch/plot/SvgDocument.h"

namespace ldfo::batch {

inline constexpr const char* kGridColour = "#E3E3E3";
inline constexpr const char* kFrameColour = "#8C8C8C";
inline constexpr const char* kTextColour = "#1A1A1A";
inline constexpr const char* kMinus = "\xE2\x88\x92";  // U+2212, the typographic minus

// The unit of an offset axis whose largest offset is this many Hz: Hz, kHz or MHz, so that no
// tick label passes five digits (99 999 in the unit shown).
double OffsetUnitHz(double largestHz);
const char* OffsetUnitName(double unitHz);

void Frame(SvgDocument& svg, const Box& box);
// Grid lines at the round offsets from gridTop down, their labels under the panel, the axis
// title under those; without labels, the grid lines alone.
void OffsetAxis(SvgDocument& svg, const LinearAxis& axis, const char* unitName, const Box& box,
                double gridTop, bool labels = true);
void LdAxis(SvgDocument& svg, const LinearAxis& axis, const Box& box);

// A set's spread in Hz as its label shows it: hundredths below 10 Hz and tenths above, so that
// neighbouring labels read alike; two digits where even hundredths would show nothing.
std::string SpreadText(double hz);

// "Fo of 12 crystals, as offsets from the median Fo = 10000 kHz"
std::string Heading(std::size_t crystals, double medianFoKHz);
// The bounds of the matching and what the colours mean.
std::string MatchingLine(const PlotInput& input, int sets, bool rings);
void TitleLines(SvgDocument& svg, const std::string& heading, const std::string& matching);

// The lines that list the sets' members ("Set 3 (9.84 Hz): Q01, Q07, Q13, Q24"), the first
// kSetsListedAtMost sets by number, each line in its set's colour; and the crystals that could
// not be computed. Each block says how many more there are when it stops.
std::vector<ListLine> SetMemberLines(const PlotInput& input, int sets);
std::vector<ListLine> FailedLines(const std::vector<std::string>& failedIds);
// The lines from `top` down; returns where the next block may start.
double DrawLines(SvgDocument& svg, const std::vector<ListLine>& lines, double top);
inline constexpr double kListLineHeight = 17;

}  // namespace ldfo::batch
