#pragma once
// Where everything of the spread picture goes, in px of its natural size. The drawing
// (SpreadPlot) only writes out what this decides.
//
// Top to bottom: the title lines; the strip panel (every crystal as a mark on the Fo offset axis,
// marks that would overlap stacked upwards, the sets' bands and labels above them); the Ld panel
// (Ld against the same offsets); the list of crystals that could not be computed.

#include <cstddef>
#include <string>
#include <vector>

#include "batch/plot/LinearAxis.h"
#include "batch/plot/SpreadPlot.h"

namespace ldfo::batch {

// A line of the lists under the chart, in its set's colour (0: the text's).
struct ListLine {
  std::string text;
  int set;
};

struct Box {
  double left, top, width, height;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

struct PlacedMark {
  std::size_t crystal;  // index into PlotInput::crystals
  double x, y, radius;
};

struct SetBand {
  int set;
  double left, right;  // px, the members' marks included
  int labelRow;        // 0, 1, 2 from the top; -1: no room for a label
  std::string label;   // "set 3: 9.84 Hz", "set 3", or "3" where the sets stand close
  double labelX = 0;   // the label's middle: over the band, or moved in to stay in the strip
};

class PlotLayout {
 public:
  static constexpr double kWidth = 960;
  static constexpr double kMarkRadius = 4.5;
  static constexpr int kLabelRows = 3;
  static constexpr double kLabelRowHeight = 17;
  static constexpr double kFailedLeft =
      24;  // the list of failed rows starts, and ends, this far in

  explicit PlotLayout(const PlotInput& input);

  double Height() const { return height_; }
  const Box& Strip() const { return strip_; }
  const Box& LdPanel() const { return ldPanel_; }
  // Offsets from the median Fo in the axis's unit: Hz, kHz or MHz by the batch's spread.
  const LinearAxis& OffsetAxis() const { return offsetAxis_; }
  const LinearAxis& LdAxis() const { return ldAxis_; }
  double OffsetUnitHz() const { return offsetUnitHz_; }
  const char* OffsetUnitName() const;
  double OffsetHz(std::size_t crystal) const { return offsetsHz_[crystal]; }

  // The strip's marks, in ascending Fo; the Ld panel's marks.
  const std::vector<PlacedMark>& StripMarks() const { return stripMarks_; }
  const std::vector<PlacedMark>& LdMarks() const { return ldMarks_; }
  const std::vector<SetBand>& Bands() const { return bands_; }
  // The top of the strip's marks area, below the rows of set labels.
  double MarksTop() const { return strip_.top + kLabelRows * kLabelRowHeight + 6; }

  // Each crystal's id beside its mark, for a batch of up to kIdsDrawnAtMost: the ids stand
  // upright in lanes under the strip, in the order of their marks, and a leader runs from under
  // each mark to its id (a slanted stretch above the lanes, then straight down between the ids of
  // the lanes it passes), so that no two leaders cross and none crosses an id. The strip's tick
  // labels then give way to the lanes: the Ld panel under them has the same axis with its labels.
  bool DrawsIds() const { return !idLabels_.empty(); }
  struct IdLabel {
    std::size_t crystal;
    double markX;  // where its leader starts, under the strip
    double x;      // the middle of the upright id
    double top;    // where the id starts, at the top of its lane; it reads upwards from below
    double fontSize;
    std::string text;  // cut at 40 characters
  };
  const std::vector<IdLabel>& IdLabels() const { return idLabels_; }
  double LeadersTop() const { return strip_.Bottom(); }
  double LeadersBend() const { return leadersBend_; }

  // The sets' members listed under the chart for a batch too large for ids beside its marks;
  // the crystals that could not be computed; where the first of each goes.
  const std::vector<ListLine>& MemberLines() const { return memberLines_; }
  double MembersTop() const { return membersTop_; }
  const std::vector<std::string>& FailedLines() const { return failedLines_; }
  double FailedTop() const { return failedTop_; }

 private:
  void PlaceStrip(const PlotInput& input);
  void PlaceBands(const PlotInput& input);
  void PlaceIds(const PlotInput& input);
  void PlaceLd(const PlotInput& input);
  void ListBelow(const PlotInput& input);

  std::vector<double> offsetsHz_;
  double offsetUnitHz_ = 1;
  Box strip_{};
  Box ldPanel_{};
  LinearAxis offsetAxis_{0, 0, 0, 0};
  LinearAxis ldAxis_{0, 0, 0, 0};
  std::vector<PlacedMark> stripMarks_;
  std::vector<PlacedMark> ldMarks_;
  std::vector<SetBand> bands_;
  std::vector<IdLabel> idLabels_;
  double leadersBend_ = 0;
  double idsBottom_ = 0;
  std::vector<ListLine> memberLines_;
  double membersTop_ = 0;
  std::vector<std::string> failedLines_;
  double failedTop_ = 0;
  double height_ = 0;
};

}  // namespace ldfo::batch
