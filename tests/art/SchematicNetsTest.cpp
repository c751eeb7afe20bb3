// The circuit as drawn: with the bodies of the resistors and transistors blanked out, the
// wires that are left fall apart into the nets of the oscillator, and each net joins exactly
// the component ends it should: the supply rail, the supply input, VT1's base and emitter,
// VT2's emitter, the output and the crystal's foot, and every grounded branch to a ground bar
// of its own. Nets that should be apart are apart, K1 included, which is drawn open.

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <cmath>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "CommittedFiles.h"

namespace {

// Resistor bodies (16 x 39 in a vertical wire, 41 x 16 in the rail) with a pixel to spare,
// so that the leads on either side come apart.
const QRect resistorBodies[] = {
    QRect(QPoint(135, 50), QPoint(154, 90)),    // R1
    QRect(QPoint(135, 204), QPoint(154, 244)),  // R2
    QRect(QPoint(193, 50), QPoint(212, 90)),    // R3
    QRect(QPoint(289, 50), QPoint(308, 90)),    // R4
    QRect(QPoint(316, 22), QPoint(358, 41)),    // R5
};

// Transistor circles, 46 across, around their middles, with half a pixel to spare.
const QPoint transistorMiddles[] = {QPoint(191, 187), QPoint(287, 187)};
constexpr double transistorBlank = 24.5;

// Pixels darker than mid-grey are ink; ink pixels touching by side or corner belong together.
class WiresOnly {
 public:
  explicit WiresOnly(const GreyBitmap& picture)
      : width_(picture.width()), height_(picture.height()), part_(width_ * height_, none) {
    std::vector<bool> ink(part_.size());
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        ink[index(x, y)] = picture.pixel(x, y) < 128 && !blanked(x, y);
    int next = 0;
    for (int start = 0; start < static_cast<int>(ink.size()); ++start) {
      if (!ink[start] || part_[start] != none) continue;
      std::deque<int> queue{start};
      part_[start] = next;
      while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int x = at % width_, y = at / width_;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const int n = index(nx, ny);
            if (ink[n] && part_[n] == none) {
              part_[n] = next;
              queue.push_back(n);
            }
          }
      }
      ++next;
    }
  }

  // The connected piece of wiring a pixel belongs to, or -1 where there is no ink.
  int part(QPoint p) const { return part_[index(p.x(), p.y())]; }

 private:
  static constexpr int none = -1;

  static bool blanked(int x, int y) {
    for (const QRect& body : resistorBodies)
      if (body.contains(x, y)) return true;
    for (const QPoint middle : transistorMiddles)
      if (std::hypot(x + 0.5 - middle.x(), y + 0.5 - middle.y()) < transistorBlank) return true;
    return false;
  }

  int index(int x, int y) const { return y * width_ + x; }

  int width_;
  int height_;
  std::vector<int> part_;
};

struct End {
  const char* what;
  QPoint at;
};

struct Net {
  const char* name;
  std::vector<End> ends;
};

const std::vector<Net>& nets() {
  static const std::vector<Net> all = {
      {"supply rail",
       {{"rail", {170, 31}},
        {"upper end of R1", {144, 40}},
        {"upper end of R3", {202, 40}},
        {"lead of C4", {240, 50}},
        {"upper plate of C4", {230, 67}},
        {"upper end of R4", {298, 40}},
        {"left end of R5", {310, 31}}}},
      {"supply input", {{"right end of R5", {365, 31}}, {"supply terminal", {381, 31}}}},
      {"VT1 base",
       {{"lower end of R1", {144, 100}},
        {"upper end of R2", {144, 198}},
        {"lead of C2", {160, 127}},
        {"left plate of C2", {172, 115}},
        {"right lead of ZQ", {125, 186}},
        {"right plate of ZQ", {114, 180}},
        {"base lead of VT1", {165, 186}}}},
      {"VT1 emitter",
       {{"lower end of R3", {202, 100}},
        {"lead of C2", {190, 127}},
        {"right plate of C2", {179, 115}},
        {"emitter lead of VT1", {202, 155}},
        {"link toward VT2", {220, 145}},
        {"lead of C3", {240, 200}},
        {"upper plate of C3", {230, 221}},
        {"base lead of VT2", {255, 186}}}},
      {"VT2 emitter",
       {{"lower end of R4", {298, 100}},
        {"emitter lead of VT2", {298, 155}},
        {"lead of C5", {315, 127}},
        {"left plate of C5", {334, 115}}}},
      {"output",
       {{"lead to the terminal", {360, 127}},
        {"right plate of C5", {341, 115}},
        {"output terminal", {381, 127}}}},
      {"crystal foot",
       {{"left lead of ZQ", {85, 186}},
        {"left plate of ZQ", {98, 180}},
        {"lead of C1", {67, 205}},
        {"upper plate of C1", {60, 221}},
        {"upper contact of K1", {29, 200}}}},
      // Each grounded branch reaches a ground bar of its own.
      {"ground of R2", {{"lower end of R2", {144, 250}}, {"bar", {134, 262}}}},
      {"ground of VT1", {{"collector lead of VT1", {202, 240}}, {"bar", {192, 262}}}},
      {"ground of C3",
       {{"lower plate of C3", {230, 227}}, {"lead", {240, 245}}, {"bar", {230, 262}}}},
      {"ground of VT2", {{"collector lead of VT2", {298, 240}}, {"bar", {288, 262}}}},
      {"ground of C1", {{"lower plate of C1", {60, 227}}, {"lead", {67, 245}}, {"bar", {57, 262}}}},
      {"ground of K1",
       {{"blade of K1", {24, 228}}, {"lower contact of K1", {29, 250}}, {"bar", {19, 262}}}},
      {"ground of C4",
       {{"lower plate of C4", {230, 73}}, {"lead", {240, 100}}, {"bar", {230, 109}}}},
      {"ground of the supply",
       {{"grounded terminal", {377, 67}}, {"lead", {377, 80}}, {"bar", {367, 89}}}},
      {"ground of the output",
       {{"grounded terminal", {377, 163}}, {"lead", {377, 176}}, {"bar", {367, 186}}}},
  };
  return all;
}

// Names the net in the test's listing.
void PrintTo(const Net& net, std::ostream* out) { *out << net.name; }

class SchematicNets : public testing::TestWithParam<Net> {
 protected:
  static void SetUpTestSuite() {
    wires_ = new WiresOnly(GreyBitmap(committedFile(QStringLiteral("schematic.bmp"))));
  }
  static void TearDownTestSuite() {
    delete wires_;
    wires_ = nullptr;
  }
  static const WiresOnly& wires() { return *wires_; }

 private:
  static inline WiresOnly* wires_ = nullptr;
};

TEST_P(SchematicNets, JoinsAllItsComponentEnds) {
  const Net& net = GetParam();
  const End& first = net.ends.front();
  const int part = wires().part(first.at);
  ASSERT_NE(part, -1) << net.name << ": nothing drawn at " << first.what;
  for (const End& end : net.ends)
    EXPECT_EQ(wires().part(end.at), part)
        << net.name << ": " << end.what << " at " << end.at.x() << ", " << end.at.y()
        << " is not joined to " << first.what;
}

TEST_P(SchematicNets, IsApartFromEveryOtherNet) {
  const Net& net = GetParam();
  const int part = wires().part(net.ends.front().at);
  ASSERT_NE(part, -1) << net.name << ": nothing drawn at " << net.ends.front().what;
  for (const Net& other : nets()) {
    if (other.name != net.name) {
      EXPECT_NE(wires().part(other.ends.front().at), part) << net.name << " touches " << other.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Oscillator, SchematicNets, testing::ValuesIn(nets()),
                         [](const testing::TestParamInfo<Net>& info) {
                           return "Net" + std::to_string(info.index);
                         });

}  // namespace
