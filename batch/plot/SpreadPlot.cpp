/*
 * Writes the picture from a finished layout. SpreadPlotSvg passes a batch with `points` on to
 * DensityPlotSvg; otherwise it builds a PlotLayout and walks through it, adding elements to one
 * SvgDocument. Later elements cover earlier ones, so each panel is written as grid, bands, marks
 * and then frame. Positions come from the layout, colours, shapes and hatchings from a crystal's
 * set number, and the index in a placed mark leads back to its crystal in the input. The names of
 * the patterns already written pass through both panels, so that they share one definition of each
 * hatching.
 */
#include "batch/plot/SpreadPlot.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "batch/plot/DensityPlot.h"
#include "batch/plot/PlotColours.h"
#include "batch/plot/PlotLayout.h"
#include "batch/plot/PlotParts.h"
#include "batch/plot/SvgDocument.h"
#include "batch/plot/SvgText.h"

namespace ldfo::batch {
namespace {

// The sign is written apart from the number, which is taken from abs(), so that a minus is the
// typographic one. An offset of exactly 0 gets the plus.
std::string Tooltip(const PlotCrystal& c, double offsetHz) {
  std::string text = c.id + ": Fo " + (offsetHz >= 0 ? "+" : kMinus) +
                     Significant(std::abs(offsetHz), 6) + " Hz, Ld " + Significant(c.ldMH, 7) +
                     " mH";
  if (c.set > 0) text += ", set " + std::to_string(c.set);
  if (c.ldExcluded) text += ", left out by the Ld filter";
  return text;
}

// The outline of a mark of this shape and radius about (x, y), as an SVG path; the shapes other
// than the circle are drawn to about the circle's area.
std::string ShapePath(MarkShape shape, double x, double y, double r) {
  // Each point ends in a space so that points can be strung together; after an L, every further
  // pair continues the path with another line.
  const auto point = [](double px, double py) { return Px(px) + "," + Px(py) + " "; };
  switch (shape) {
    case MarkShape::kSquare: {
      // The side is 1.78 r: at r = 4.5 that is 8.01 px and an area of about 64.2, against 63.6 for
      // the circle.
      const double h = r * 0.89;
      return "M" + point(x - h, y - h) + "L" + point(x + h, y - h) + point(x + h, y + h) +
             point(x - h, y + h) + "Z";
    }
    case MarkShape::kTriangle: {
      // Nearly equilateral, 0.87 being about the sine of 60 degrees, with its centroid on (x, y):
      // the tip lies h above it and the base h / 2 below, as y grows downwards.
      const double h = r * 1.35;
      return "M" + point(x, y - h) + "L" + point(x + h * 0.87, y + h * 0.5) +
             point(x - h * 0.87, y + h * 0.5) + "Z";
    }
    case MarkShape::kDiamond: {
      // The area is twice h squared: at r = 4.5, h is 5.625 and the area about 63.3.
      const double h = r * 1.25;
      return "M" + point(x, y - h) + "L" + point(x + h, y) + point(x, y + h) + point(x - h, y) +
             "Z";
    }
    // A circle has no path here and gives an empty string, so the caller has to test the shape
    // first, as Mark does.
    case MarkShape::kCircle:
      break;
  }
  return {};
}

void Mark(SvgDocument& svg, const PlacedMark& mark, const PlotInput& input,
          const PlotLayout& layout) {
  const PlotCrystal& c = input.crystals[mark.crystal];
  // A white rim keeps stacked marks apart while they are large enough to have one; a crystal
  // the Ld filter left out is a ring.
  const bool ring = c.ldExcluded && c.set <= 0;
  const std::string fill = ring ? "#FFFFFF" : MarkColour(c.set);
  const std::string stroke = ring ? kNoSetColour : mark.radius >= 3 ? "#FFFFFF" : "none";
  const std::string strokeWidth = ring ? "1.5" : "0.8";
  const MarkShape shape = ShapeOf(c.set);
  const std::string tooltip = Tooltip(c, layout.OffsetHz(mark.crystal));
  if (shape != MarkShape::kCircle) {
    svg.Element("path",
                {{"d", ShapePath(shape, mark.x, mark.y, mark.radius)},
                 {"fill", fill},
                 {"stroke", stroke},
                 {"stroke-width", strokeWidth}},
                tooltip);
    return;
  }
  // Half of a stroke's width lies outside its outline, so a ring's radius shrinks by half of its
  // 1.5 px stroke: for a radius of 4.5, 3.75 + 0.75 reaches the mark's full radius again.
  svg.Element("circle",
              {{"cx", Px(mark.x)},
               {"cy", Px(mark.y)},
               {"r", Px(ring ? mark.radius - 0.75 : mark.radius)},
               {"fill", fill},
               {"stroke", stroke},
               {"stroke-width", strokeWidth}},
              tooltip);
}

// Each id upright in its lane, in its set's colour, and its leader from under its mark.
void Ids(SvgDocument& svg, const PlotLayout& layout, const PlotInput& input) {
  // Where the layout draws no ids this list is empty, and nothing is written.
  for (const PlotLayout::IdLabel& id : layout.IdLabels()) {
    const PlotCrystal& c = input.crystals[id.crystal];
    // Three points: under the mark, at the bend above the id's own x, and 1 px above the id.
    svg.Element("polyline", {{"points", Px(id.markX) + "," + Px(layout.LeadersTop()) + " " +
                                            Px(id.x) + "," + Px(layout.LeadersBend()) + " " +
                                            Px(id.x) + "," + Px(id.top - 1)},
                             {"fill", "none"},
                             {"stroke", "#9A9A9A"},
                             {"stroke-width", "0.6"}});
    // Upright, reading upwards, its end at the top of the lane; the baseline a third of the
    // type's size right of the middle centres the capitals and digits on it.
    const double baseline = id.x + id.fontSize * 0.35;
    svg.Text({{"x", Px(baseline)},
              {"y", Px(id.top)},
              {"transform", "rotate(-90 " + Px(baseline) + " " + Px(id.top) + ")"},
              {"text-anchor", "end"},
              {"font-size", Decimal(id.fontSize, 0)},
              {"fill", MarkColour(c.set)}},
             id.text);
  }
}

// The hatching of a band, as a pattern of lines 6 px apart in the set's hue; made once per
// picture for each hatching and hue that a band uses, its id returned.
std::string Hatching(SvgDocument& svg, int set, std::set<std::string>& made) {
  const int hatch = HatchOf(set);
  const std::string colour = MarkColour(set);
  // The name holds both the hatching and the colour, so sets that share the two share a pattern.
  // The colour's first character is dropped to leave a plain name for url(#...).
  const std::string id = "hatch" + std::to_string(hatch) + "-" + colour.substr(1);
  // insert() tells whether the name is new. Writing a pattern a second time would put two elements
  // with the same id into the document.
  if (!made.insert(id).second) return id;
  svg.Open("defs", {});
  // userSpaceOnUse keeps the tile at 6 px however wide the band is, and the rotation turns the
  // tile's vertical line into a slanted one.
  svg.Open("pattern", {{"id", id},
                       {"width", "6"},
                       {"height", "6"},
                       {"patternUnits", "userSpaceOnUse"},
                       {"patternTransform", hatch == 2 ? "rotate(-45)" : "rotate(45)"}});
  const Attributes line = {{"x1", "0"}, {"y1", "0"}, {"x2", "0"}, {"y2", "6"}, {"stroke", colour},
                           {"stroke-width", "1.5"}, {"stroke-opacity", "0.55"}};
  svg.Element("line", line);
  // A second line at right angles to the first makes this hatching a crossed one.
  if (hatch == 3) {
    svg.Element("line", {{"x1", "0"}, {"y1", "0"}, {"x2", "6"}, {"y2", "0"}, {"stroke", colour},
                         {"stroke-width", "1.5"}, {"stroke-opacity", "0.55"}});
  }
  svg.Close("pattern");
  svg.Close("defs");
  return id;
}

// `hatchings`: the patterns the document already has.
void Bands(SvgDocument& svg, const PlotLayout& layout, const Box& box, double top, bool labels,
           std::set<std::string>& hatchings) {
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
    // A fill is either a colour or a pattern, so the hatching is a second rectangle of the same
    // size over the tinted one.
    if (HatchOf(band.set) != 0) {
      const std::string hatching = Hatching(svg, band.set, hatchings);
      svg.Element("rect", {{"x", Px(band.left)},
                           {"y", Px(top)},
                           {"width", Px(band.right - band.left)},
                           {"height", Px(box.Bottom() - top)},
                           {"fill", "url(#" + hatching + ")"}});
    }
    if (!labels || band.labelRow < 0) continue;
    const double centre = (band.left + band.right) / 2;
    // Row 0 has its baseline 17 - 3 = 14 px below the top of the box, row 2 at 51 - 3 = 48 px.
    const double baseline = box.top + (band.labelRow + 1) * PlotLayout::kLabelRowHeight - 3;
    // The stem stands at the band's middle, not at labelX, so it still meets the band where the
    // label was moved in. In the strip `top` is 53 px below the box's top, which leaves 2 px of
    // stem even under the lowest row.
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

void Strip(SvgDocument& svg, const PlotLayout& layout, const PlotInput& input,
           std::set<std::string>& hatchings) {
  const Box& box = layout.Strip();
  // The rows of set labels stay clear of grid lines; the ids' lanes take the place of the tick
  // labels, which the Ld panel under them has.
  OffsetAxis(svg, layout.OffsetAxis(), layout.OffsetUnitName(), box, layout.MarksTop() - 4,
             !layout.DrawsIds());
  Bands(svg, layout, box, layout.MarksTop() - 4, true, hatchings);
  for (const PlacedMark& mark : layout.StripMarks()) Mark(svg, mark, input, layout);
  // A batch without a computed crystal still gets its panel, with this text in place of the marks.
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

void LdPanel(SvgDocument& svg, const PlotLayout& layout, const PlotInput& input,
             std::set<std::string>& hatchings) {
  const Box& box = layout.LdPanel();
  LdAxis(svg, layout.LdAxis(), box);
  // The tick labels and the axis title are drawn here in every case, which the strip relies on
  // when it leaves out its own.
  OffsetAxis(svg, layout.OffsetAxis(), layout.OffsetUnitName(), box, box.top);
  // The set labels stand in the strip, whose bands have the same left and right edges, so here the
  // bands run from the very top of the panel without them.
  Bands(svg, layout, box, box.top, false, hatchings);
  for (const PlacedMark& mark : layout.LdMarks()) Mark(svg, mark, input, layout);
  Frame(svg, box);
}

}  // namespace

std::string SpreadPlotSvg(const PlotInput& input) {
  // Whether `points` is filled decides, not the number of crystals: `crystals` then holds just the
  // members of the listed sets, and the heading below would count those alone.
  if (!input.points.empty()) return DensityPlotSvg(input);
  // Built before the document, which needs the total height when it is opened.
  const PlotLayout layout(input);
  const std::string heading = Heading(input.crystals.size(), input.medianFoKHz);
  int sets = 0;
  // Sets are numbered from 1, so the highest number serves as their count; it stays 0 when no
  // crystal is in a set.
  for (const PlotCrystal& c : input.crystals) sets = std::max(sets, c.set);
  const bool rings = std::any_of(input.crystals.begin(), input.crystals.end(),
                                 [](const PlotCrystal& c) { return c.ldExcluded; });
  SvgDocument svg(PlotLayout::kWidth, layout.Height(), heading);
  TitleLines(svg, heading, MatchingLine(input, sets, rings));
  // Belongs to this one document. A name carried over from another picture would keep the pattern
  // from being written here, and the bands would refer to nothing.
  std::set<std::string> hatchings;
  Strip(svg, layout, input, hatchings);
  Ids(svg, layout, input);
  LdPanel(svg, layout, input, hatchings);
  DrawLines(svg, layout.MemberLines(), layout.MembersTop());
  // The layout gives these lines as plain strings without a set, so they are written here in the
  // text's colour and not through DrawLines. Line i stands i * 17 px below FailedTop().
  for (std::size_t i = 0; i < layout.FailedLines().size(); ++i) {
    svg.Text({{"x", Px(PlotLayout::kFailedLeft)},
              {"y", Px(layout.FailedTop() + static_cast<double>(i) * kListLineHeight)},
              {"fill", kTextColour}},
             layout.FailedLines()[i]);
  }
  return svg.Finish();
}

}  // namespace ldfo::batch
