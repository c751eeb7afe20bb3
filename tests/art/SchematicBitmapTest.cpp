// The file format of resources/schematic.bmp: every header field, the grey palette, the row
// layout, and that Qt's own reader, which the window uses, takes it as the 431 x 277 picture.

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>

#include "CommittedFiles.h"

namespace {

constexpr int width = 431;
constexpr int height = 277;
constexpr int rowSize = 432;  // 431 bytes padded to a multiple of 4
// 14 + 40 + 1024 = 1078, which makes fileSize 1078 + 432 * 277 = 120742.
constexpr int pixelOffset = 14 + 40 + 256 * 4;
constexpr int fileSize = pixelOffset + rowSize * height;

struct HeaderField {
  const char* name;
  int offset;
  int size;
  std::uint32_t expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside HeaderField;
// reports then show the field's name instead of its raw bytes.
void PrintTo(const HeaderField& field, std::ostream* out) { *out << field.name; }

class BitmapHeader : public testing::TestWithParam<HeaderField> {};

TEST_P(BitmapHeader, HoldsTheFieldOfAn8BitGreyBitmap) {
  const QByteArray bmp = committedFile(QStringLiteral("schematic.bmp"));
  const HeaderField& field = GetParam();
  EXPECT_EQ(fieldAt(bmp, field.offset, field.size), field.expected) << field.name;
}

// Offsets count from the start of the file, so the information header's own fields begin at 14.
// The signature is the bytes 42 4D read least significant first, and 96 dpi is 96 / 0.0254,
// rounded to 3780 pixels per metre.
INSTANTIATE_TEST_SUITE_P(
    Schematic, BitmapHeader,
    testing::Values(
        HeaderField{"signature BM", 0, 2, 0x4D42}, HeaderField{"file size", 2, 4, fileSize},
        HeaderField{"reserved", 6, 4, 0}, HeaderField{"offset of the pixels", 10, 4, pixelOffset},
        HeaderField{"information header size", 14, 4, 40}, HeaderField{"width", 18, 4, width},
        HeaderField{"height, positive: bottom-up", 22, 4, height}, HeaderField{"planes", 26, 2, 1},
        HeaderField{"bits per pixel", 28, 2, 8}, HeaderField{"no compression", 30, 4, 0},
        HeaderField{"size of the pixels", 34, 4, rowSize* height},
        HeaderField{"horizontal pixels per metre (96 dpi)", 38, 4, 3780},
        HeaderField{"vertical pixels per metre (96 dpi)", 42, 4, 3780},
        HeaderField{"palette entries", 46, 4, 256},
        HeaderField{"important colours: all", 50, 4, 0}),
    [](const testing::TestParamInfo<HeaderField>& info) {
      // Test names may hold only letters, digits and underscores, which the field names with their
      // spaces and colons do not meet.
      return "Field" + std::to_string(info.index);
    });

TEST(SchematicBitmap, IsExactlyHeadersPaletteAndPaddedRows) {
  EXPECT_EQ(committedFile(QStringLiteral("schematic.bmp")).size(), fileSize);
}

TEST(SchematicBitmap, PaletteEntryIIsGreyLevelI) {
  const QByteArray bmp = committedFile(QStringLiteral("schematic.bmp"));
  for (int i = 0; i < 256; ++i) {
    const int entry = 14 + 40 + 4 * i;
    // Entry 128 must read 0x808080: blue, green and red all 0x80, and the fourth byte zero.
    EXPECT_EQ(fieldAt(bmp, entry, 4), static_cast<std::uint32_t>(i * 0x010101)) << "entry " << i;
  }
}

TEST(SchematicBitmap, RowPaddingIsZero) {
  const QByteArray bmp = committedFile(QStringLiteral("schematic.bmp"));
  // Each row has a single padding byte, at column 431. Rows are taken in stored order, bottom one
  // first, which makes no difference here.
  for (int row = 0; row < height; ++row)
    EXPECT_EQ(bmp[pixelOffset + row * rowSize + width], '\0') << "stored row " << row;
}

TEST(SchematicBitmap, QtReadsItAsTheGreyPicture) {
  const QByteArray bmp = committedFile(QStringLiteral("schematic.bmp"));
  QImage image;
  ASSERT_TRUE(image.loadFromData(bmp, "BMP"));
  // Stops here on a wrong size, as the loops below index the image by the expected width and
  // height.
  ASSERT_EQ(image.size(), QSize(width, height));
  const GreyBitmap raw(bmp);
  // Qt turns the rows right way up: the first row it gives is the last one stored.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QRgb rgb = image.pixel(x, y);
      // The raw value is a palette index; it can be compared with a colour only because entry i is
      // grey level i, as checked above. ASSERT ends the test at the first wrong pixel instead of
      // reporting up to 119387 of them.
      ASSERT_TRUE(qRed(rgb) == raw.pixel(x, y) && qGreen(rgb) == raw.pixel(x, y) &&
                  qBlue(rgb) == raw.pixel(x, y))
          << "pixel " << x << ", " << y;
    }
}

}  // namespace
