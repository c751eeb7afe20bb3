#include "batch/plot/PlotLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <queue>
#include <set>

#include "batch/plot/PlotParts.h"
#include "batch/plot/SvgText.h"
#include "batch/plot/TextWidth.h"

namespace ldfo::batch {
namespace {

constexpr double kLeft = 84;  // room for the Ld tick labels and the Ld axis title
constexpr double kRight = 28;
constexpr double kTitleHeight = 64;
// The strip grows with its tallest column of marks, from 4 to 18 marks high; taller columns
// close up their levels instead.
constexpr double kMarksHeightMin = 4 * 2 * PlotLayout::kMarkRadius;
constexpr double kMarksHeightMax = 18 * 2 * PlotLayout::kMarkRadius;
constexpr double kAxisGap = 64;  // tick labels and the axis title under a panel
constexpr double kLdHeight = 260;
constexpr std::size_t kCrowd = 300;
constexpr double kLabelFontSize = 12;

// Each x (ascending) on the lowest level whose last mark is a diameter or more to its left;
// returns the number of levels used.
std::size_t Pile(const std::vector<double>& x, double diameter, std::vector<std::size_t>& level) {
  using Busy = std::pair<double, std::size_t>;  // free again from x, level
  std::priority_queue<Busy, std::vector<Busy>, std::greater<>> busy;
  std::set<std::size_t> free;
  std::size_t levels = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    while (!busy.empty() && busy.top().first <= x[k]) {
      free.insert(busy.top().second);
      busy.pop();
    }
    if (free.empty()) {
      level[k] = levels++;
    } else {
      level[k] = *free.begin();
      free.erase(free.begin());
    }
    busy.push({x[k] + diameter, level[k]});
  }
  return levels;
}

}  // namespace

PlotLayout::PlotLayout(const PlotInput& input) {
  const double width = kWidth - kLeft - kRight;
  strip_ = {kLeft, kTitleHeight, width, 0};

  offsetsHz_.reserve(input.crystals.size());
  double low = 0;
  double high = 0;
  double largest = 0;
  bool any = false;
  for (const PlotCrystal& c : input.crystals) {
    const double offset = (c.foKHz - input.medianFoKHz) * 1000.0;
    offsetsHz_.push_back(offset);
    if (!std::isfinite(offset)) continue;
    low = any ? std::min(low, offset) : offset;
    high = any ? std::max(high, offset) : offset;
    largest = std::max(largest, std::abs(offset));
    any = true;
  }
  offsetUnitHz_ = batch::OffsetUnitHz(largest);
  const double pad = (high - low) * 0.04;
  offsetAxis_ = LinearAxis((low - pad) / offsetUnitHz_, (high + pad) / offsetUnitHz_, strip_.left,
                           strip_.Right());
  PlaceStrip(input);
  PlaceBands(input);
  PlaceIds(input);
  ldPanel_ = {kLeft, DrawsIds() ? idsBottom_ + 12 : strip_.Bottom() + kAxisGap, width, kLdHeight};
  PlaceLd(input);
  ListBelow(input);
}

const char* PlotLayout::OffsetUnitName() const { return batch::OffsetUnitName(offsetUnitHz_); }

// Marks in ascending Fo; each goes on the lowest level where it clears the marks already there
// by a diameter, so that crystals of nearly the same Fo pile up instead of hiding one another.
// Where that would pile higher than the strip's largest height, the marks go into columns one
// diameter wide instead (a dot histogram: a greedy pile of a dense batch runs in slanting
// lines), and the columns close up their levels to fit.
void PlotLayout::PlaceStrip(const PlotInput& input) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < input.crystals.size(); ++i) {
    if (std::isfinite(offsetsHz_[i])) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return offsetsHz_[a] < offsetsHz_[b]; });
  const double diameter = 2 * kMarkRadius;
  std::vector<std::size_t> levelOf(order.size());
  std::vector<double> xOf(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    xOf[k] = offsetAxis_.Map(offsetsHz_[order[k]] / offsetUnitHz_);
  }
  std::size_t levels = Pile(xOf, diameter, levelOf);
  if (static_cast<double>(levels) * diameter > kMarksHeightMax) {
    levels = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
      const double column = std::floor((xOf[k] - strip_.left) / diameter);
      xOf[k] = strip_.left + (column + 0.5) * diameter;
      levelOf[k] = k > 0 && xOf[k] == xOf[k - 1] ? levelOf[k - 1] + 1 : 0;
      levels = std::max(levels, levelOf[k] + 1);
    }
  }
  const double room =
      std::clamp(static_cast<double>(levels) * diameter, kMarksHeightMin, kMarksHeightMax) -
      diameter;
  strip_.height = MarksTop() - strip_.top + room + diameter + 4;
  const double bottom = strip_.Bottom() - 4 - kMarkRadius;
  double step = diameter;
  double radius = kMarkRadius;
  if (levels > 1 && (levels - 1) * diameter > room) {
    step = room / static_cast<double>(levels - 1);
    radius = std::clamp(step / 2, 1.5, kMarkRadius);
  }
  stripMarks_.reserve(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    stripMarks_.push_back(
        {order[k], xOf[k], bottom - static_cast<double>(levelOf[k]) * step, radius});
  }
}

// One band per set over its members' marks; neighbouring bands meet halfway rather than
// overlap. Each label goes on the first of the rows above the marks where it clears the labels
// already there ("3" instead of "set 3" where that is the only fit; none where nothing fits).
void PlotLayout::PlaceBands(const PlotInput& input) {
  std::map<int, std::pair<double, double>> extent;   // the members' lowest and highest x
  std::map<int, std::pair<double, double>> offsets;  // and Fo offsets, for the spread
  for (const PlacedMark& m : stripMarks_) {
    const int set = input.crystals[m.crystal].set;
    if (set <= 0) continue;
    const double offset = offsetsHz_[m.crystal];
    auto [x, newX] = extent.try_emplace(set, m.x, m.x);
    x->second = {std::min(x->second.first, m.x), std::max(x->second.second, m.x)};
    auto [hz, newHz] = offsets.try_emplace(set, offset, offset);
    hz->second = {std::min(hz->second.first, offset), std::max(hz->second.second, offset)};
  }
  for (const auto& [set, span] : extent) {
    bands_.push_back({set, span.first - kMarkRadius - 2, span.second + kMarkRadius + 2, -1, ""});
  }
  std::sort(bands_.begin(), bands_.end(),
            [](const SetBand& a, const SetBand& b) { return a.left < b.left; });
  for (std::size_t i = 1; i < bands_.size(); ++i) {
    SetBand& before = bands_[i - 1];
    SetBand& after = bands_[i];
    if (before.right + 2 <= after.left) continue;
    const double halfway = (extent[before.set].second + extent[after.set].first) / 2;
    before.right = std::max(halfway - 1, extent[before.set].second);
    after.left = std::min(halfway + 1, extent[after.set].first);
  }
  std::vector<double> rowEnd(kLabelRows, -1e300);
  for (SetBand& band : bands_) {
    const double centre = (band.left + band.right) / 2;
    const auto [lowest, highest] = offsets[band.set];
    const std::string name = "set " + std::to_string(band.set);
    // The set's spread too where there is room: what the filter designer reads first.
    const std::string spread = name + ": " + SpreadText(highest - lowest) + " Hz";
    for (const std::string& label : {spread, name, std::to_string(band.set)}) {
      const double half = TextWidthPx(label, kLabelFontSize) / 2;
      // A band at either end of the strip has its label moved in, not cut by the frame.
      const double middle = std::clamp(centre, strip_.left + half + 2, strip_.Right() - half - 2);
      for (std::size_t row = 0; row < kLabelRows && band.labelRow < 0; ++row) {
        if (middle - half >= rowEnd[row] + 6) {
          band.labelRow = static_cast<int>(row);
          band.label = label;
          band.labelX = middle;
          rowEnd[row] = middle + half;
        }
      }
      if (band.labelRow >= 0) break;
    }
  }
}

void PlotLayout::PlaceLd(const PlotInput& input) {
  double low = 0;
  double high = 0;
  bool any = false;
  for (std::size_t i = 0; i < input.crystals.size(); ++i) {
    const double ld = input.crystals[i].ldMH;
    if (!std::isfinite(ld) || !std::isfinite(offsetsHz_[i])) continue;
    low = any ? std::min(low, ld) : ld;
    high = any ? std::max(high, ld) : ld;
    any = true;
  }
  const double pad = (high - low) * 0.08;
  // Upwards: the highest Ld at the top.
  ldAxis_ = LinearAxis(low - pad, high + pad, ldPanel_.Bottom(), ldPanel_.top);
  // A crowd of full-size marks hides its own shape.
  const double radius = input.crystals.size() > kCrowd ? kMarkRadius * 2 / 3 : kMarkRadius;
  for (std::size_t i = 0; i < input.crystals.size(); ++i) {
    const double ld = input.crystals[i].ldMH;
    if (!std::isfinite(ld) || !std::isfinite(offsetsHz_[i])) continue;
    ldMarks_.push_back(
        {i, offsetAxis_.Map(offsetsHz_[i] / offsetUnitHz_), ldAxis_.Map(ld), radius});
  }
}

// Under the Ld panel's axis: the sets' members where the ids are not drawn beside their marks,
// then the crystals that could not be computed.
void PlotLayout::ListBelow(const PlotInput& input) {
  membersTop_ = ldPanel_.Bottom() + kAxisGap + 8;
  if (!DrawsIds()) {
    int sets = 0;
    for (const PlotCrystal& c : input.crystals) sets = std::max(sets, c.set);
    memberLines_ = SetMemberLines(input, sets);
  }
  failedTop_ = membersTop_ + static_cast<double>(memberLines_.size()) * kListLineHeight +
               (memberLines_.empty() ? 0 : 8);
  for (const ListLine& line : batch::FailedLines(input.failedIds)) failedLines_.push_back(line.text);
  const std::size_t lines = memberLines_.size() + failedLines_.size();
  height_ = lines == 0 ? ldPanel_.Bottom() + kAxisGap - 8
                       : failedTop_ + static_cast<double>(failedLines_.size()) * kListLineHeight +
                             (failedLines_.empty() ? -8 : 0);
}

namespace {

// The ids' positions along the axis: as near their marks as they can be, at least `gap` apart
// and inside [low, high]. Subtracting i x gap from the i-th position turns "gap apart" into "in
// order", and the positions nearest the marks in order (least squares) are the marks' running
// means over merged runs (pool adjacent violators); clamped to the room, they stay in order.
std::vector<double> SpreadOut(const std::vector<double>& x, double gap, double low, double high) {
  struct Run {
    double sum;
    std::size_t count;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < x.size(); ++i) {
    runs.push_back({x[i] - static_cast<double>(i) * gap, 1});
    while (runs.size() > 1 && runs[runs.size() - 2].sum / static_cast<double>(runs[runs.size() - 2].count) >
                                  runs.back().sum / static_cast<double>(runs.back().count)) {
      runs[runs.size() - 2].sum += runs.back().sum;
      runs[runs.size() - 2].count += runs.back().count;
      runs.pop_back();
    }
  }
  std::vector<double> placed;
  const double last = high - static_cast<double>(x.empty() ? 0 : x.size() - 1) * gap;
  for (const Run& run : runs) {
    const double y = std::clamp(run.sum / static_cast<double>(run.count), low, std::max(low, last));
    for (std::size_t k = 0; k < run.count; ++k) {
      placed.push_back(y + static_cast<double>(placed.size()) * gap);
    }
  }
  return placed;
}

}  // namespace

// Ids upright under the strip, one lane while they fit 12 px apart, else two (6 px apart, every
// other id in the second lane) or three; a smaller type in more lanes. A leader to a lower lane
// passes the higher lanes halfway between two of their ids.
void PlotLayout::PlaceIds(const PlotInput& input) {
  const std::size_t n = stripMarks_.size();
  if (n == 0 || input.crystals.size() > kIdsDrawnAtMost) return;
  // Half the largest type and a pixel in from the frame.
  const double low = strip_.left + 6.5;
  const double high = strip_.Right() - 6.5;
  const double room = high - low;
  std::size_t lanes = 3;
  double gap = room / static_cast<double>(std::max<std::size_t>(n - 1, 1));
  double fontSize = 9;
  if (static_cast<double>(n - 1) * 12 <= room) {
    lanes = 1, gap = 12, fontSize = 11;
  } else if (static_cast<double>(n - 1) * 6 <= room) {
    lanes = 2, gap = 6, fontSize = 10;
  }
  std::vector<double> marks;
  for (const PlacedMark& m : stripMarks_) marks.push_back(m.x);
  const std::vector<double> placed = SpreadOut(marks, gap, low, high);

  std::vector<double> laneHeight(lanes, 0);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < n; ++i) {
    // A set's number beside each member's id: hues and shapes repeat past 32 sets, the numbers
    // never do.
    const PlotCrystal& c = input.crystals[stripMarks_[i].crystal];
    texts.push_back(DrawnId(c.id) + (c.set > 0 ? " (" + std::to_string(c.set) + ")" : ""));
    laneHeight[i % lanes] =
        std::max(laneHeight[i % lanes], TextWidthPx(texts.back(), fontSize) + 6);
  }
  // The slanted stretch of the leaders needs room to reach the farthest id without looking flat.
  double farthest = 0;
  for (std::size_t i = 0; i < n; ++i) farthest = std::max(farthest, std::abs(placed[i] - marks[i]));
  leadersBend_ = strip_.Bottom() + std::clamp(farthest / 4, 10.0, 40.0);
  std::vector<double> laneTop(lanes, leadersBend_);
  for (std::size_t t = 1; t < lanes; ++t) laneTop[t] = laneTop[t - 1] + laneHeight[t - 1];
  idsBottom_ = laneTop[lanes - 1] + laneHeight[lanes - 1];
  for (std::size_t i = 0; i < n; ++i) {
    idLabels_.push_back({stripMarks_[i].crystal, marks[i], placed[i], laneTop[i % lanes] + 2,
                         fontSize, std::move(texts[i])});
  }
}
}  // namespace ldfo::batch
