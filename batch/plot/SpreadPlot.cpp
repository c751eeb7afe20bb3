#include "batch/plot/SpreadPlot.h"

#include <algorithm>
#include <cmath>

#include "batch/plot/PlotColours.h"
#include "batch/plot/PlotLayout.h"
#include "batch/plot/SvgDocument.h"
#include "batch/plot/SvgText.h"

namespace ldfo::batch {
namespace {

constexpr const char* kGridColour = "#E3E3E3";
constexpr const char* kFrameColour = "#8C8C8C";
constexpr const char* kTextColour = "#1A1A1A";
constexpr const char* kMinus = "\xE2\x88\x92";  // U+2212, the typographic minus

std::string SignedTick(const Tick& tick) {
  if (tick.value > 0) return "+" + tick.label;
  if (tick.value < 0 && tick.label.front() == '-') return kMinus + tick.label.substr(1);
  return tick.label;
}

void Frame(SvgDocument& svg, const Box& box) {
  svg.Element("rect", {{"x", Px(box.left)},
                       {"y", Px(box.top)},
                       {"width", Px(box.width)},
                       {"height", Px(box.height)},
                       {"fill", "none"},
                       {"stroke", kFrameColour}});
}

// Grid lines at the round offsets from gridTop down, their labels under the panel, the axis
// title under those.
void OffsetAxis(SvgDocument& svg, const PlotLayout& layout, const Box& box, double gridTop) {
  for (const Tick& tick : layout.OffsetAxis().Ticks(11)) {
    const std::string x = Px(layout.OffsetAxis().Map(tick.value));
    const bool median = tick.value == 0;
    svg.Element("line", {{"x1", x},
                         {"y1", Px(gridTop)},
                         {"x2", x},
                         {"y2", Px(box.Bottom())},
                         {"stroke", median ? "#A6A6A6" : kGridColour},
                         {"stroke-dasharray", median ? "5 3" : "none"}});
    svg.Text({{"x", x},
              {"y", Px(box.Bottom() + 17)},
              {"text-anchor", "middle"},
              {"font-size", "12"},
              {"fill", kTextColour}},
             SignedTick(tick));
  }
  svg.Text({{"x", Px(box.left + box.width / 2)},
            {"y", Px(box.Bottom() + 38)},
            {"text-anchor", "middle"},
            {"fill", kTextColour}},
           std::string("Fo ") + kMinus + " median Fo (" + layout.OffsetUnitName() + ")");
}

std::string Tooltip(const PlotCrystal& c, double offsetHz) {
  std::string text = c.id + ": Fo " + (offsetHz >= 0 ? "+" : kMinus) +
                     Significant(std::abs(offsetHz), 6) + " Hz, Ld " + Significant(c.ldMH, 7) +
                     " mH";
  if (c.set > 0) text += ", set " + std::to_string(c.set);
  if (c.ldExcluded) text += ", left out by the Ld filter";
  return text;
}

void Mark(SvgDocument& svg, const PlacedMark& mark, const PlotInput& input,
          const PlotLayout& layout) {
  const PlotCrystal& c = input.crystals[mark.crystal];
  // A white rim keeps stacked marks apart while they are large enough to have one; a crystal
  // the Ld filter left out is a ring.
  const bool ring = c.ldExcluded && c.set <= 0;
  svg.Element("circle",
              {{"cx", Px(mark.x)},
               {"cy", Px(mark.y)},
               {"r", Px(ring ? mark.radius - 0.75 : mark.radius)},
               {"fill", ring ? "#FFFFFF" : MarkColour(c.set)},
               {"stroke", ring               ? kNoSetColour
                          : mark.radius >= 3 ? "#FFFFFF"
                                             : "none"},
               {"stroke-width", ring ? "1.5" : "0.8"}},
              Tooltip(c, layout.OffsetHz(mark.crystal)));
}

void Bands(SvgDocument& svg, const PlotLayout& layout, const Box& box, double top, bool labels) {
  for (const SetBand& band : layout.Bands()) {
    const std::string colour = MarkColour(band.set);
    svg.Element("rect", {{"x", Px(band.left)},
                         {"y", Px(top)},
                         {"width", Px(band.right - band.left)},
                         {"height", Px(box.Bottom() - top)},
                         {"fill", colour},
                         {"fill-opacity", Decimal(kBandOpacity, 2)},
                         {"stroke", colour},
                         {"stroke-opacity", "0.5"}});
    if (!labels || band.labelRow < 0) continue;
    const double centre = (band.left + band.right) / 2;
    const double baseline = box.top + (band.labelRow + 1) * PlotLayout::kLabelRowHeight - 3;
    svg.Element("line", {{"x1", Px(centre)},
                         {"y1", Px(baseline + 3)},
                         {"x2", Px(centre)},
                         {"y2", Px(top)},
                         {"stroke", colour},
                         {"stroke-opacity", "0.6"}});
    svg.Text({{"x", Px(band.labelX)},
              {"y", Px(baseline)},
              {"text-anchor", "middle"},
              {"font-size", "12"},
              {"font-weight", "bold"},
              {"fill", colour}},
             band.label);
  }
}

void Strip(SvgDocument& svg, const PlotLayout& layout, const PlotInput& input) {
  const Box& box = layout.Strip();
  // The rows of set labels stay clear of grid lines.
  OffsetAxis(svg, layout, box, layout.MarksTop() - 4);
  Bands(svg, layout, box, layout.MarksTop() - 4, true);
  for (const PlacedMark& mark : layout.StripMarks()) Mark(svg, mark, input, layout);
  if (layout.StripMarks().empty()) {
    svg.Text({{"x", Px(box.left + box.width / 2)},
              {"y", Px(box.top + box.height / 2)},
              {"text-anchor", "middle"},
              {"font-size", "15"},
              {"fill", kTextColour}},
             "No crystal could be computed");
  }
  Frame(svg, box);
}

void LdPanel(SvgDocument& svg, const PlotLayout& layout, const PlotInput& input) {
  const Box& box = layout.LdPanel();
  for (const Tick& tick : layout.LdAxis().Ticks(7)) {
    const std::string y = Px(layout.LdAxis().Map(tick.value));
    svg.Element("line", {{"x1", Px(box.left)},
                         {"y1", y},
                         {"x2", Px(box.Right())},
                         {"y2", y},
                         {"stroke", kGridColour}});
    svg.Text({{"x", Px(box.left - 7)},
              {"y", Px(layout.LdAxis().Map(tick.value) + 4)},
              {"text-anchor", "end"},
              {"font-size", "12"},
              {"fill", kTextColour}},
             tick.label);
  }
  const std::string middle = Px(box.top + box.height / 2);
  svg.Text({{"x", "22"},
            {"y", middle},
            {"text-anchor", "middle"},
            {"transform", "rotate(-90 22 " + middle + ")"},
            {"fill", kTextColour}},
           "Ld (mH)");
  OffsetAxis(svg, layout, box, box.top);
  Bands(svg, layout, box, box.top, false);
  for (const PlacedMark& mark : layout.LdMarks()) Mark(svg, mark, input, layout);
  Frame(svg, box);
}

std::string Heading(const PlotInput& input) {
  const std::size_t n = input.crystals.size();
  if (n == 0) return "Fo: no crystal computed";
  return "Fo of " + std::to_string(n) + (n == 1 ? " crystal" : " crystals") +
         ", as offsets from the median Fo = " + Significant(input.medianFoKHz, 12) + " kHz";
}

std::string Matching(const PlotInput& input) {
  if (input.setSize <= 0) return "No matching asked for.";
  int sets = 0;
  for (const PlotCrystal& c : input.crystals) sets = std::max(sets, c.set);
  const std::string bounds = std::to_string(input.setSize) + " crystals within " +
                             Significant(input.toleranceHz, 6) + " Hz";
  const bool rings = std::any_of(input.crystals.begin(), input.crystals.end(),
                                 [](const PlotCrystal& c) { return c.ldExcluded; });
  const std::string hollow = rings ? " Rings: left out by the Ld filter." : "";
  if (sets == 0) return "No set of " + bounds + "." + hollow;
  return std::to_string(sets) + (sets == 1 ? " set" : " sets") + " of " + bounds +
         ", coloured and shaded; grey marks are in no set." + hollow;
}

}  // namespace

std::string SpreadPlotSvg(const PlotInput& input) {
  const PlotLayout layout(input);
  SvgDocument svg(PlotLayout::kWidth, layout.Height(), Heading(input));
  svg.Element("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#FFFFFF"}});
  svg.Text({{"x", Px(layout.Strip().left)},
            {"y", "26"},
            {"font-size", "16"},
            {"font-weight", "bold"},
            {"fill", kTextColour}},
           Heading(input));
  svg.Text({{"x", Px(layout.Strip().left)}, {"y", "48"}, {"fill", kTextColour}}, Matching(input));
  Strip(svg, layout, input);
  LdPanel(svg, layout, input);
  for (std::size_t i = 0; i < layout.FailedLines().size(); ++i) {
    svg.Text({{"x", Px(PlotLayout::kFailedLeft)},
              {"y", Px(layout.FailedTop() + static_cast<double>(i) * 17)},
              {"fill", kTextColour}},
             layout.FailedLines()[i]);
  }
  return svg.Finish();
}

}  // namespace ldfo::batch
