// The crystal icon for the Linux desktop's icon theme: resources/icons/hicolor/<N>x<N>/apps/
// ldfo.png at every size the theme looks for, and the scalable resources/icons/ldfo.svg. Each
// is opaque, black and white only, and shows the same symbol as the window icon.

#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "CommittedFiles.h"

namespace {

constexpr int designSize = 32;

QImage windowIcon() {
  QImage image;
  image.loadFromData(committedFile(QStringLiteral("ldfo.ico")), "ICO");
  return image.convertToFormat(QImage::Format_RGB32);
}

QString themePath(int size) {
  return QStringLiteral("icons/hicolor/%1x%1/apps/ldfo.png").arg(size);
}

// The colours met along a line of pixels, each run of one colour counted once.
std::string runs(const QImage& image, QPoint from, QPoint step) {
  std::string seen;
  for (QPoint p = from; image.rect().contains(p); p += step) {
    const char c = (image.pixel(p) & 0xFFFFFF) == 0 ? 'B' : 'W';
    if (seen.empty() || seen.back() != c) seen += c;
  }
  return seen;
}

class ThemeIcon : public testing::TestWithParam<int> {
 protected:
  QImage load() const {
    QImage image;
    image.loadFromData(committedFile(themePath(GetParam())), "PNG");
    return image;
  }
};

TEST_P(ThemeIcon, IsAnOpaqueSquareOfItsSize) {
  const QByteArray png = committedFile(themePath(GetParam()));
  // The colour type in the header chunk: 0 grey or 2 colour, the kinds without alpha; and no
  // transparency chunk.
  ASSERT_GT(png.size(), 25);
  EXPECT_TRUE(png[25] == 0 || png[25] == 2) << "colour type " << int(png[25]);
  EXPECT_FALSE(png.contains("tRNS"));
  const QImage image = load();
  ASSERT_EQ(image.size(), QSize(GetParam(), GetParam()));
  EXPECT_FALSE(image.hasAlphaChannel());
}

TEST_P(ThemeIcon, IsBlackAndWhiteOnly) {
  const QImage image = load();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb rgb = image.pixel(x, y) & 0xFFFFFF;
      ASSERT_TRUE(rgb == 0 || rgb == 0xFFFFFF) << x << ", " << y;
    }
}

TEST_P(ThemeIcon, ShowsEveryStrokeOfTheCrystal) {
  const QImage image = load();
  const int n = GetParam();
  // The left lead starts within the first sixteenth; the rows it crosses run lead and plate,
  // gap, rectangle, inside, rectangle, gap, plate and lead.
  const int leadX = n / 16;
  int leadRows = 0;
  for (int y = 0; y < n; ++y) {
    if ((image.pixel(leadX, y) & 0xFFFFFF) != 0) continue;
    ++leadRows;
    const std::string across = runs(image, QPoint(0, y), QPoint(1, 0));
    EXPECT_TRUE(across == "WBWBWBWB" || across == "WBWBWBWBW") << "row " << y << ": " << across;
  }
  EXPECT_GE(leadRows, 1);
  EXPECT_LE(leadRows, (n + 15) / 16);
  // Down the middle: the top of the rectangle, its inside and its bottom.
  EXPECT_EQ(runs(image, QPoint(n * 15 / designSize, 0), QPoint(0, 1)), "WBWBW");
}

INSTANTIATE_TEST_SUITE_P(Hicolor, ThemeIcon, testing::Values(16, 22, 24, 32, 48, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Size" + std::to_string(info.param);
                         });

// At the design size and its multiples the theme's bitmaps are the window icon, each of its
// pixels a square of them; the other sizes are redrawn and checked stroke by stroke above.
class ThemeIconMultiple : public ThemeIcon {};

TEST_P(ThemeIconMultiple, IsTheWindowIconScaledUp) {
  const int n = GetParam();
  const QImage design = windowIcon();
  const QImage image = load();
  const int scale = n / designSize;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, design.pixel(x / scale, y / scale) & 0xFFFFFF)
          << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Hicolor, ThemeIconMultiple, testing::Values(32, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Size" + std::to_string(info.param);
                         });

TEST(ScalableIcon, DrawsTheWindowIconOnIts32UnitGrid) {
  QXmlStreamReader svg(committedFile(QStringLiteral("icons/ldfo.svg")));
  QImage drawn(designSize, designSize, QImage::Format_RGB32);
  drawn.fill(Qt::red);  // neither black nor white: a pixel nothing covers shows up
  bool sawRoot = false;
  while (!svg.atEnd()) {
    if (svg.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attributes = svg.attributes();
    if (svg.name() == QStringLiteral("svg")) {
      sawRoot = true;
      EXPECT_EQ(attributes.value("viewBox"), QStringLiteral("0 0 32 32"));
      continue;
    }
    ASSERT_EQ(svg.name(), QStringLiteral("rect"));
    const QRect rect(attributes.value("x").toInt(), attributes.value("y").toInt(),
                     attributes.value("width").toInt(), attributes.value("height").toInt());
    const QString fill = attributes.value("fill").toString();
    ASSERT_TRUE(fill == QStringLiteral("#000000") || fill == QStringLiteral("#ffffff"))
        << fill.toStdString();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        drawn.setPixel(x, y, fill == QStringLiteral("#000000") ? 0xFF000000 : 0xFFFFFFFF);
  }
  ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  ASSERT_TRUE(sawRoot);
  EXPECT_EQ(drawn, windowIcon());
}

}  // namespace
