/*
 * Turns plot data into SVG elements and into text that more than one picture can share. The
 * drawing functions append to the caller's SvgDocument, so the order of calls is the painting
 * order: the white background of TitleLines has to come before everything else, and a Frame drawn
 * last keeps its line above what it surrounds. The list functions draw nothing; they build
 * ListLine values through Wrap, which measures text against the lists' width, and DrawLines writes
 * such lines later. No state is kept between calls.
 */
#include "batch/plot/PlotParts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "batch/plot/PlotColours.h"
#include "batch/plot/SvgText.h"
#include "batch/plot/TextWidth.h"

namespace ldfo::batch {

namespace {

constexpr double kFontSize = 13;  // the document's text
constexpr double kListLeft = 24;  // the lists under the chart start, and end, this far in
constexpr std::size_t kFailedLinesMax = 6;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Zero gets no sign, which sets the median's tick apart from its signed neighbours. In a negative
// label the ASCII hyphen is swapped for the typographic minus; a label that does not start with
// the hyphen is returned as it is.
std::string SignedTick(const Tick& tick) {
  if (tick.value > 0) return "+" + tick.label;
  if (tick.value < 0 && tick.label.front() == '-') return kMinus + tick.label.substr(1);
  return tick.label;
}

// Pieces joined by ", " into lines no wider than the lists' width; the line that reaches
// `maxLines` ends with how many pieces did not fit.
// `total` counts the pieces there are, of which `pieces` are the first.
void Wrap(std::vector<ListLine>& lines, std::string head, const std::vector<std::string>& pieces,
          int set, std::size_t maxLines, std::size_t total) {
  // 960 - 2 * 24 = 912 px for every line, the head or the indent included.
  const double width = PlotLayout::kWidth - 2 * kListLeft;
  const auto measure = [](std::string_view text) { return TextWidthPx(text, kFontSize); };
  const auto more = [](std::size_t count) {
    return std::string(" ") + kEllipsis + " and " + std::to_string(count) + " more";
  };
  std::string line = std::move(head);
  // Counts the lines finished by this call, not those already in `lines`, so one vector can
  // collect the blocks of several sets and each block still gets its own `maxLines`.
  std::size_t used = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Compared with `total`, not with pieces.size(): where only the first pieces are passed, the
    // last of them keeps its comma, because the count of the others follows it.
    const bool last = i + 1 == total;
    const std::string piece = pieces[i] + (last ? "" : ",");
    const bool lastLine = used + 1 == maxLines;
    // On the last allowed line a piece is taken only if the "and N more" tail still fits behind
    // it. The reserve counts piece i as well, so its number is at least as large as the one
    // finally written. The very last piece needs no reserve, as nothing follows it.
    const double room = width - (lastLine && !last ? measure(more(total - i)) : 0);
    if (measure(line + " " + piece) > room) {
      if (lastLine) {
        lines.push_back({line + more(total - i), set});
        return;
      }
      // The piece that did not fit opens the next line without being measured again, so one wider
      // than a whole line is still written and the loop moves on.
      lines.push_back({line, set});
      ++used;
      line = "    ";  // a continued line is indented under its head
    }
    // The indent already ends in a space, so no second one is added. back() needs a non-empty
    // line, which the heads passed by the callers below ensure.
    line += (line.back() == ' ' ? "" : " ") + piece;
  }
  if (total > pieces.size()) {
    line += more(total - pieces.size());
  }
  lines.push_back({line, set});
}

}  // namespace

// 0.043 gets two significant digits, 9.84 two decimals and 12.34 one. Zero is kept out of the
// first branch and is shown with two decimals.
std::string SpreadText(double hz) {
  if (hz > 0 && hz < 0.1) return Significant(hz, 2);
  return Decimal(hz, hz < 10 ? 2 : 1);
}

// 99 999 Hz stays in Hz, 100 000 Hz becomes 100 kHz and 1e8 Hz becomes 100 MHz. Expects a
// magnitude: a negative offset would give Hz however large it is.
double OffsetUnitHz(double largestHz) { return largestHz < 1e5 ? 1.0 : largestHz < 1e8 ? 1e3 : 1e6; }

// The exact comparisons hold because OffsetUnitHz returns these same constants; any other value is
// named MHz.
const char* OffsetUnitName(double unitHz) {
  return unitHz == 1.0 ? "Hz" : unitHz == 1e3 ? "kHz" : "MHz";
}

void Frame(SvgDocument& svg, const Box& box) {
  svg.Element("rect", {{"x", Px(box.left)},
                       {"y", Px(box.top)},
                       {"width", Px(box.width)},
                       {"height", Px(box.height)},
                       {"fill", "none"},
                       {"stroke", kFrameColour}});
}

void OffsetAxis(SvgDocument& svg, const LinearAxis& axis, const char* unitName, const Box& box,
                double gridTop, bool labels) {
  for (const Tick& tick : axis.Ticks(11)) {
    const std::string x = Px(axis.Map(tick.value));
    // The axis counts offsets from the median, so the tick at 0 is the median itself and gets a
    // darker, dashed line.
    const bool median = tick.value == 0;
    svg.Element("line", {{"x1", x},
                         {"y1", Px(gridTop)},
                         {"x2", x},
                         {"y2", Px(box.Bottom())},
                         {"stroke", median ? "#A6A6A6" : kGridColour},
                         {"stroke-dasharray", median ? "5 3" : "none"}});
    if (!labels) continue;
    svg.Text({{"x", x},
              {"y", Px(box.Bottom() + 17)},
              {"text-anchor", "middle"},
              {"font-size", "12"},
              {"fill", kTextColour}},
             SignedTick(tick));
  }
  if (!labels) return;
  svg.Text({{"x", Px(box.left + box.width / 2)},
            {"y", Px(box.Bottom() + 38)},
            {"text-anchor", "middle"},
            {"fill", kTextColour}},
           std::string("Fo ") + kMinus + " median Fo (" + unitName + ")");
}

void LdAxis(SvgDocument& svg, const LinearAxis& axis, const Box& box) {
  for (const Tick& tick : axis.Ticks(7)) {
    const std::string y = Px(axis.Map(tick.value));
    svg.Element("line", {{"x1", Px(box.left)},
                         {"y1", y},
                         {"x2", Px(box.Right())},
                         {"y2", y},
                         {"stroke", kGridColour}});
    // A text's y is its baseline, so 4 px further down roughly centres the label on its grid line.
    svg.Text({{"x", Px(box.left - 7)},
              {"y", Px(axis.Map(tick.value) + 4)},
              {"text-anchor", "end"},
              {"font-size", "12"},
              {"fill", kTextColour}},
             tick.label);
  }
  const std::string middle = Px(box.top + box.height / 2);
  // The rotation is about the text's own anchor, (22, middle), so the title turns in place and
  // reads upwards; about another point it would also move.
  svg.Text({{"x", "22"},
            {"y", middle},
            {"text-anchor", "middle"},
            {"transform", "rotate(-90 22 " + middle + ")"},
            {"fill", kTextColour}},
           "Ld (mH)");
}

std::string Heading(std::size_t n, double medianFoKHz) {
  // Without a crystal there is no median to quote, so medianFoKHz is not read.
  if (n == 0) return "Fo: no crystal computed";
  return "Fo of " + std::to_string(n) + (n == 1 ? " crystal" : " crystals") +
         ", as offsets from the median Fo = " + Significant(medianFoKHz, 12) + " kHz";
}

std::string MatchingLine(const PlotInput& input, int sets, bool rings) {
  // Tested first, since the bounds mean nothing without a matching; the remark on rings is then
  // left out too.
  if (input.setSize <= 0) return "No matching asked for.";
  const std::string bounds = std::to_string(input.setSize) + " crystals within " +
                             Significant(input.toleranceHz, 6) + " Hz";
  const std::string hollow = rings ? " Rings: left out by the Ld filter." : "";
  if (sets == 0) return "No set of " + bounds + "." + hollow;
  return std::to_string(sets) + (sets == 1 ? " set" : " sets") + " of " + bounds +
         ", coloured and shaded; grey marks are in no set." + hollow;
}

void TitleLines(SvgDocument& svg, const std::string& heading, const std::string& matching) {
  svg.Element("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#FFFFFF"}});
  svg.Text({{"x", Px(84)},
            {"y", "26"},
            {"font-size", "16"},
            {"font-weight", "bold"},
            {"fill", kTextColour}},
           heading);
  svg.Text({{"x", Px(84)}, {"y", "48"}, {"fill", kTextColour}}, matching);
}

std::vector<ListLine> SetMemberLines(const PlotInput& input, int sets) {
  std::vector<ListLine> lines;
  if (sets <= 0) return lines;
  // The members of each listed set in ascending Fo, with the set's spread.
  std::map<int, std::vector<const PlotCrystal*>> members;
  for (const PlotCrystal& c : input.crystals) {
    // A set gets its entry in the map only with its first member, so front() and back() below
    // always have an element to read. The map also puts the sets in the order of their numbers.
    if (c.set > 0 && static_cast<std::size_t>(c.set) <= kSetsListedAtMost) {
      members[c.set].push_back(&c);
    }
  }
  lines.push_back({"Members of the sets, in ascending Fo:", 0});
  for (auto& [set, list] : members) {
    // The spread below is last minus first, so it depends on this sort. Crystals of equal Fo keep
    // their order in the input.
    std::stable_sort(list.begin(), list.end(), [](const PlotCrystal* a, const PlotCrystal* b) {
      return a->foKHz < b->foKHz;
    });
    std::vector<std::string> ids;
    for (const PlotCrystal* c : list) ids.push_back(DrawnId(c->id));
    // From kHz to Hz: members from 10000 to 10000.00984 kHz have a spread of 9.84 Hz.
    const double spread = (list.back()->foKHz - list.front()->foKHz) * 1000.0;
    Wrap(lines, "Set " + std::to_string(set) + " (" + SpreadText(spread) + " Hz):", ids, set, 3,
         ids.size());
  }
  // Counted from `sets`, because `members` stops at the listing limit: with 43 sets the line
  // speaks of 3 more.
  if (static_cast<std::size_t>(sets) > kSetsListedAtMost) {
    lines.push_back({std::string(kEllipsis) + " and " +
                         std::to_string(static_cast<std::size_t>(sets) - kSetsListedAtMost) +
                         " more sets: the rows' set column gives every crystal's",
                     0});
  }
  return lines;
}

std::vector<ListLine> FailedLines(const std::vector<std::string>& failedIds) {
  std::vector<ListLine> lines;
  if (failedIds.empty()) return lines;
  // No more than the lines can show are cut and measured; the others are counted.
  const std::size_t shown = std::min<std::size_t>(failedIds.size(), 400);
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < shown; ++i) ids.push_back(DrawnId(failedIds[i]));
  // The head and the total take the full count, not `shown`: with 1000 failed ids 400 are passed,
  // and the tail still counts towards 1000.
  Wrap(lines, "Not computed (" + std::to_string(failedIds.size()) + "):", ids, 0, kFailedLinesMax,
       failedIds.size());
  return lines;
}

double DrawLines(SvgDocument& svg, const std::vector<ListLine>& lines, double top) {
  double y = top;
  for (const ListLine& line : lines) {
    // Without xml:space="preserve" the leading spaces that indent a continued line would be
    // dropped.
    svg.Text({{"x", Px(kListLeft)},
              {"y", Px(y)},
              {"fill", line.set > 0 ? MarkColour(line.set) : kTextColour},
              {"xml:space", "preserve"}},
             line.text);
    y += kListLineHeight;
  }
  return y;
}

}  // namespace ldfo::batch
