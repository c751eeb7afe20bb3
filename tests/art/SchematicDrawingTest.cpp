// What the schematic shows, read from the committed bitmap: the drawing stays inside its
// margins, the wires are crisp 2-pixel lines where the layout puts them, junctions carry dots
// and corners none, and the names of the components in vertical wires are turned.

#include <gtest/gtest.h>

#include <QRect>
#include <ostream>
#include <string>

#include "CommittedFiles.h"

namespace {

constexpr int white = 255;
constexpr int black = 0;

class SchematicDrawing : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    bitmap_ = new GreyBitmap(committedFile(QStringLiteral("schematic.bmp")));
  }
  static void TearDownTestSuite() {
    delete bitmap_;
    bitmap_ = nullptr;
  }
  static const GreyBitmap& picture() { return *bitmap_; }

  // The smallest rectangle holding every pixel darker than mid-grey within a region.
  static QRect inkWithin(const QRect& region) {
    QRect ink;
    for (int y = region.top(); y <= region.bottom(); ++y)
      for (int x = region.left(); x <= region.right(); ++x)
        if (picture().pixel(x, y) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
  }

 private:
  static inline GreyBitmap* bitmap_ = nullptr;
};

TEST_F(SchematicDrawing, AllDrawingLiesWithinItsMargins) {
  // Drawing within x 8..421 and y 10..263; the last column and the two last rows, which the
  // window's picture control cuts off, are white.
  const QRect drawing(QPoint(8, 10), QPoint(421, 263));
  for (int y = 0; y < picture().height(); ++y) {
    for (int x = 0; x < picture().width(); ++x) {
      if (!drawing.contains(x, y)) {
        ASSERT_EQ(picture().pixel(x, y), white) << "pixel " << x << ", " << y;
      }
    }
  }
}

TEST_F(SchematicDrawing, ReachesEveryEdgeOfItsMargins) {
  // The drawing fills its frame: the lettering of K1 at the left, of R5 at the top, of +12V
  // at the right and the ground bars at the bottom come within three pixels of the margins.
  const QRect ink = inkWithin(QRect(0, 0, picture().width(), picture().height()));
  EXPECT_LE(ink.left(), 8 + 3);
  EXPECT_LE(ink.top(), 10 + 3);
  EXPECT_GE(ink.right(), 421 - 3);
  EXPECT_EQ(ink.bottom(), 263);
}

struct Pixel {
  const char* what;
  int x;
  int y;
  int grey;
};

void PrintTo(const Pixel& p, std::ostream* out) { *out << p.what; }

class SchematicPixel : public SchematicDrawing, public testing::WithParamInterface<Pixel> {};

TEST_P(SchematicPixel, IsBlackOrWhiteAsLaidOut) {
  const Pixel& p = GetParam();
  EXPECT_EQ(picture().pixel(p.x, p.y), p.grey) << p.what << " at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Wires, SchematicPixel,
    testing::Values(
        // The supply rail along the top covers rows 31 and 32, with white on both sides.
        Pixel{"supply rail", 170, 31, black}, Pixel{"supply rail", 170, 32, black},
        Pixel{"above the rail", 170, 30, white}, Pixel{"below the rail", 170, 33, white},
        Pixel{"rail beside R5", 310, 31, black},
        // The ground bars along the bottom cover rows 262 and 263.
        Pixel{"R2's ground bar", 135, 262, black}, Pixel{"R2's ground bar", 155, 263, black},
        Pixel{"below R2's bar", 135, 264, white}, Pixel{"above R2's bar", 135, 261, white},
        Pixel{"VT1's ground bar", 195, 262, black}, Pixel{"C3's ground bar", 250, 262, black},
        Pixel{"VT2's ground bar", 310, 263, black}, Pixel{"C1's ground bar", 60, 262, black},
        Pixel{"K1's ground bar", 20, 263, black},
        Pixel{"between C3's and VT2's bars", 275, 262, white},
        Pixel{"C4's ground bar", 230, 109, black}, Pixel{"supply ground bar", 367, 89, black},
        Pixel{"output ground bar", 367, 186, black},
        // The wire of VT1's base, R1 over R2, covers columns 144 and 145.
        Pixel{"VT1's base wire", 144, 150, black}, Pixel{"VT1's base wire", 145, 150, black},
        Pixel{"left of it", 143, 150, white}, Pixel{"right of it", 146, 150, white},
        Pixel{"VT1's emitter lead", 202, 155, black}, Pixel{"VT2's emitter lead", 298, 155, black},
        Pixel{"crystal branch", 85, 186, black}, Pixel{"crystal branch", 85, 187, black},
        Pixel{"output wire", 360, 127, black},
        // Open terminals are white inside; so are the transistor circles beside the bar.
        Pixel{"inside the supply terminal", 377, 31, white},
        Pixel{"inside the output terminal", 377, 127, white}, Pixel{"inside VT1", 200, 186, white},
        Pixel{"inside VT2", 296, 186, white},
        // Capacitor plates stand apart, the crystal's plates clear of its rectangle.
        Pixel{"between C2's plates", 175, 127, white},
        Pixel{"between C3's plates", 240, 224, white}, Pixel{"C3's upper plate", 228, 221, black},
        Pixel{"C3's lower plate", 228, 227, black}, Pixel{"inside ZQ", 106, 186, white},
        Pixel{"ZQ's rectangle", 102, 186, black},
        // K1 is open: its lead is broken between the contacts.
        Pixel{"gap of K1", 29, 225, white}, Pixel{"gap of K1", 30, 225, white}),
    [](const testing::TestParamInfo<Pixel>& info) { return "Pixel" + std::to_string(info.index); });

struct WireMeeting {
  const char* what;
  int x;
  int y;
  bool junction;
};

void PrintTo(const WireMeeting& m, std::ostream* out) { *out << m.what; }

class WireMeetingPoint : public SchematicDrawing,
                         public testing::WithParamInterface<WireMeeting> {};

// A dot about 5 pixels across on the 2-pixel crossing of two wires covers the four pixels
// diagonally next to the crossing; at a bare corner they stay white.
TEST_P(WireMeetingPoint, HasADotOnlyWhereWiresJoin) {
  const WireMeeting& m = GetParam();
  for (const QPoint diagonal : {QPoint(m.x - 1, m.y - 1), QPoint(m.x + 2, m.y - 1),
                                QPoint(m.x - 1, m.y + 2), QPoint(m.x + 2, m.y + 2)}) {
    const int grey = picture().pixel(diagonal.x(), diagonal.y());
    if (m.junction)
      EXPECT_LT(grey, 128) << m.what << ": no dot at " << diagonal.x() << ", " << diagonal.y();
    else
      EXPECT_EQ(grey, white) << m.what << ": a dot on a corner at " << diagonal.x() << ", "
                             << diagonal.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Schematic, WireMeetingPoint,
                         testing::Values(WireMeeting{"R3 on the rail", 202, 31, true},
                                         WireMeeting{"C4 on the rail", 240, 31, true},
                                         WireMeeting{"R4 on the rail", 298, 31, true},
                                         WireMeeting{"C2 on the base wire", 144, 127, true},
                                         WireMeeting{"crystal, R1, R2 and VT1's base", 144, 186,
                                                     true},
                                         WireMeeting{"C2 on VT1's emitter", 202, 127, true},
                                         WireMeeting{"VT1's emitter to C3 and VT2", 202, 145, true},
                                         WireMeeting{"VT2's base on C3's wire", 240, 186, true},
                                         WireMeeting{"C5 on VT2's emitter", 298, 127, true},
                                         WireMeeting{"C1 on the crystal's foot", 67, 186, true},
                                         WireMeeting{"rail into R1", 144, 31, false},
                                         WireMeeting{"crystal's foot into K1", 29, 186, false},
                                         WireMeeting{"emitter link into C3", 240, 145, false}),
                         [](const testing::TestParamInfo<WireMeeting>& info) {
                           return "Point" + std::to_string(info.index);
                         });

struct Label {
  const char* text;
  QRect region;  // holds the label's lettering and nothing else
  bool turned;
};

void PrintTo(const Label& label, std::ostream* out) { *out << label.text; }

class ComponentLabel : public SchematicDrawing, public testing::WithParamInterface<Label> {};

// Lettering with 10-pixel capitals: a horizontal label is about 10 high (13 with a comma or the
// tail of a Q) and, being at least two characters long, wider than that by half a capital or
// more; a turned one the other way round.
TEST_P(ComponentLabel, StandsWhereLaidOutAndTurnedInVerticalWires) {
  const Label& label = GetParam();
  const QRect ink = inkWithin(label.region);
  ASSERT_FALSE(ink.isEmpty()) << label.text << " missing";
  const int across = label.turned ? ink.width() : ink.height();
  const int along = label.turned ? ink.height() : ink.width();
  EXPECT_GE(across, 10) << label.text;
  EXPECT_LE(across, 13) << label.text;
  EXPECT_GE(along, across + 5) << label.text;
}

INSTANTIATE_TEST_SUITE_P(
    Schematic, ComponentLabel,
    testing::Values(
        Label{"R1-100к left of R1", QRect(QPoint(118, 36), QPoint(135, 108)), true},
        Label{"R2-100к left of R2", QRect(QPoint(118, 192), QPoint(135, 258)), true},
        Label{"R3-5,1к left of R3", QRect(QPoint(170, 36), QPoint(194, 96)), true},
        Label{"R4-1к left of R4", QRect(QPoint(275, 40), QPoint(290, 100)), true},
        Label{"C1-22 left of C1", QRect(QPoint(33, 196), QPoint(50, 252)), true},
        Label{"C3-220 left of C3", QRect(QPoint(210, 200), QPoint(223, 258)), true},
        Label{"C4-0,047 right of C4", QRect(QPoint(259, 36), QPoint(274, 104)), true},
        Label{"K1 left of K1", QRect(QPoint(8, 198), QPoint(27, 216)), false},
        Label{"ZQ above ZQ", QRect(QPoint(90, 150), QPoint(125, 169)), false},
        Label{"C2-360 above C2", QRect(QPoint(148, 97), QPoint(200, 111)), false},
        Label{"VT1 above VT1", QRect(QPoint(147, 150), QPoint(180, 165)), false},
        Label{"VT2 above VT2", QRect(QPoint(243, 150), QPoint(276, 165)), false},
        Label{"C5-0,01 above C5", QRect(QPoint(305, 94), QPoint(370, 111)), false},
        Label{"R5-100 above R5", QRect(QPoint(305, 8), QPoint(370, 22)), false},
        Label{"+12V right of the supply terminal", QRect(QPoint(384, 20), QPoint(425, 45)), false},
        Label{"Uвых below the output terminal", QRect(QPoint(350, 134), QPoint(405, 154)), false},
        Label{"VT1, VT2- over", QRect(QPoint(305, 226), QPoint(395, 244)), false},
        Label{"-КТ326А at the lower right", QRect(QPoint(305, 245), QPoint(395, 258)), false}),
    [](const testing::TestParamInfo<Label>& info) { return "Label" + std::to_string(info.index); });

}  // namespace
