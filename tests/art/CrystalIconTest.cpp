// resources/ldfo.ico, the window and program icon: one 32 x 32 image with 16 colours, the
// standard palette, only black and white used, an empty mask, and the crystal symbol at
// exactly the pixels of its design. Qt's icon reader must take it as an opaque image.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <array>
#include <ostream>
#include <string>

#include "CommittedFiles.h"

namespace {

constexpr int size = 32;
constexpr int directorySize = 6 + 16;
constexpr int infoHeaderSize = 40;
constexpr int paletteOffset = directorySize + infoHeaderSize;
constexpr int colourOffset = paletteOffset + 16 * 4;
constexpr int colourRow = size * 4 / 8;  // two pixels a byte, already a multiple of 4
constexpr int maskOffset = colourOffset + colourRow * size;
constexpr int maskRow = size / 8;
constexpr int fileSize = maskOffset + maskRow * size;
constexpr int blackIndex = 0;
constexpr int whiteIndex = 15;

QByteArray icon() { return committedFile(QStringLiteral("ldfo.ico")); }

// The palette index of the pixel (x, y), y counted from the top; rows are stored bottom-up,
// the left pixel of each byte in the high nibble.
int colourIndex(const QByteArray& ico, int x, int y) {
  const auto byte =
      static_cast<std::uint8_t>(ico[colourOffset + (size - 1 - y) * colourRow + x / 2]);
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// The crystal symbol as designed on the 32 x 32 grid, pixel ranges inclusive.
bool designBlack(int x, int y) {
  const auto in = [](int v, int low, int high) { return v >= low && v <= high; };
  const bool body = in(x, 11, 19) && in(y, 2, 29) && !(in(x, 13, 17) && in(y, 4, 27));
  const bool plates = (in(x, 7, 8) || in(x, 22, 23)) && in(y, 6, 25);
  const bool leads = in(y, 15, 16) && (in(x, 1, 8) || in(x, 22, 30));
  return body || plates || leads;
}

struct IconField {
  const char* name;
  int offset;
  int size;
  std::uint32_t expected;
};

void PrintTo(const IconField& field, std::ostream* out) { *out << field.name; }

class IconHeader : public testing::TestWithParam<IconField> {};

TEST_P(IconHeader, HoldsTheFieldOfOne16ColourIcon) {
  const IconField& field = GetParam();
  EXPECT_EQ(fieldAt(icon(), field.offset, field.size), field.expected) << field.name;
}

INSTANTIATE_TEST_SUITE_P(
    CrystalIcon, IconHeader,
    testing::Values(IconField{"reserved", 0, 2, 0}, IconField{"type: icon", 2, 2, 1},
                    IconField{"one image", 4, 2, 1}, IconField{"entry width", 6, 1, size},
                    IconField{"entry height", 7, 1, size}, IconField{"entry colours", 8, 1, 16},
                    IconField{"entry reserved", 9, 1, 0}, IconField{"entry planes", 10, 2, 1},
                    IconField{"entry bits per pixel", 12, 2, 4},
                    IconField{"entry bytes", 14, 4, fileSize - directorySize},
                    IconField{"entry offset", 18, 4, directorySize},
                    IconField{"header size", directorySize + 0, 4, infoHeaderSize},
                    IconField{"width", directorySize + 4, 4, size},
                    IconField{"height: colours over mask", directorySize + 8, 4, 2 * size},
                    IconField{"planes", directorySize + 12, 2, 1},
                    IconField{"bits per pixel", directorySize + 14, 2, 4},
                    IconField{"no compression", directorySize + 16, 4, 0},
                    IconField{"bitmap bytes", directorySize + 20, 4, fileSize - colourOffset},
                    IconField{"palette entries", directorySize + 32, 4, 16}),
    [](const testing::TestParamInfo<IconField>& info) {
      return "Field" + std::to_string(info.index);
    });

TEST(CrystalIcon, IsExactlyOneImageWithItsMask) { EXPECT_EQ(icon().size(), fileSize); }

TEST(CrystalIcon, CarriesTheStandard16ColourPalette) {
  // Stored as blue, green, red and a zero byte, an entry read least significant byte first
  // is 0xRRGGBB.
  constexpr std::array<std::uint32_t, 16> standard = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
  };
  const QByteArray ico = icon();
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(fieldAt(ico, paletteOffset + 4 * i, 4), standard[i]) << "entry " << i;
}

TEST(CrystalIcon, MaskIsEmptySoEveryPixelIsOpaque) {
  const QByteArray ico = icon();
  for (int i = maskOffset; i < fileSize; ++i)
    ASSERT_EQ(ico[i], '\0') << "mask byte " << i - maskOffset;
}

TEST(CrystalIcon, ShowsTheCrystalAtItsDesignedPixelsInBlackOnWhite) {
  const QByteArray ico = icon();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      EXPECT_EQ(colourIndex(ico, x, y), designBlack(x, y) ? blackIndex : whiteIndex)
          << x << ", " << y;
}

TEST(CrystalIcon, QtReadsItAsAnOpaqueBlackAndWhiteImage) {
  QImage image;
  ASSERT_TRUE(image.loadFromData(icon(), "ICO"));
  ASSERT_EQ(image.size(), QSize(size, size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const QRgb rgb = image.pixel(x, y);
      ASSERT_EQ(qAlpha(rgb), 255) << x << ", " << y;
      ASSERT_EQ(rgb & 0xFFFFFF, designBlack(x, y) ? 0x000000u : 0xFFFFFFu) << x << ", " << y;
    }
}

TEST(CrystalIcon, LoadsAsTheWindowIconFromItsFile) {
  const QIcon windowIcon(QStringLiteral(LDFO_RESOURCES_DIR "/ldfo.ico"));
  ASSERT_FALSE(windowIcon.isNull());
  EXPECT_TRUE(windowIcon.availableSizes().contains(QSize(size, size)));
  const QImage shown = windowIcon.pixmap(QSize(size, size)).toImage();
  EXPECT_EQ(shown.pixel(15, 2) & 0xFFFFFF, 0x000000u);   // the top of the rectangle
  EXPECT_EQ(shown.pixel(15, 15) & 0xFFFFFF, 0xFFFFFFu);  // its white inside
}

}  // namespace
