#include "IconFile.h"

#include <QImage>
#include <stdexcept>

#include "LittleEndian.h"

namespace {

constexpr std::uint32_t iconDirectorySize = 6;
constexpr std::uint32_t directoryEntrySize = 16;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint16_t iconType = 1;
constexpr std::uint16_t bitsPerPixel = 4;
constexpr std::uint32_t colours = 16;
constexpr std::uint32_t paletteEntrySize = 4;  // blue, green, red, unused
constexpr std::uint8_t blackIndex = 0;
constexpr std::uint8_t whiteIndex = 15;
// The largest size a directory entry can name in its byte fields (256 is written as 0).
constexpr int largestIcon = 255;

// Rows of a bitmap are padded to whole 4-byte words.
std::uint32_t rowBytes(std::uint32_t width, std::uint32_t bits) {
  return (width * bits + 31) / 32 * 4;
}

// The standard 16-colour palette as 0xRRGGBB, in the order of its indices: black, the eight
// dark colours and light grey, then dark grey and the bright colours up to white.
constexpr unsigned standardPalette16[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

}  // namespace

QByteArray encodeIcon16(const QImage& blackAndWhite) {
  const QImage image = blackAndWhite.convertToFormat(QImage::Format_Grayscale8);
  if (image.width() > largestIcon || image.height() > largestIcon)
    throw std::invalid_argument("icon too large for its directory entry");
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  const std::uint32_t colourRow = rowBytes(width, bitsPerPixel);
  const std::uint32_t maskRow = rowBytes(width, 1);
  const std::uint32_t bitmapBytes = (colourRow + maskRow) * height;
  const std::uint32_t imageBytes = infoHeaderSize + colours * paletteEntrySize + bitmapBytes;

  QByteArray out;
  appendLittleEndian16(out, 0);  // reserved
  appendLittleEndian16(out, iconType);
  appendLittleEndian16(out, 1);  // one image

  out.append(static_cast<char>(width));
  out.append(static_cast<char>(height));
  out.append(static_cast<char>(colours));
  out.append('\0');              // reserved
  appendLittleEndian16(out, 1);  // one colour plane
  appendLittleEndian16(out, bitsPerPixel);
  appendLittleEndian32(out, imageBytes);
  appendLittleEndian32(out, iconDirectorySize + directoryEntrySize);

  appendLittleEndian32(out, infoHeaderSize);
  appendLittleEndian32(out, width);
  appendLittleEndian32(out, 2 * height);  // the colour bitmap and the mask, one over the other
  appendLittleEndian16(out, 1);
  appendLittleEndian16(out, bitsPerPixel);
  appendLittleEndian32(out, 0);  // uncompressed
  appendLittleEndian32(out, bitmapBytes);
  appendLittleEndian32(out, 0);  // no resolution
  appendLittleEndian32(out, 0);
  appendLittleEndian32(out, colours);
  appendLittleEndian32(out, 0);  // all colours matter

  for (const unsigned rgb : standardPalette16) {
    out.append(static_cast<char>(rgb & 0xFF));
    out.append(static_cast<char>((rgb >> 8) & 0xFF));
    out.append(static_cast<char>((rgb >> 16) & 0xFF));
    out.append('\0');
  }

  for (int y = image.height() - 1; y >= 0; --y) {
    QByteArray row(static_cast<qsizetype>(colourRow), '\0');
    const uchar* grey = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      if (grey[x] != 0 && grey[x] != 255)
        throw std::invalid_argument("the icon is drawn in black and white only");
      const std::uint8_t index = grey[x] == 0 ? blackIndex : whiteIndex;
      // Two pixels a byte, the left one in the high nibble.
      const int shift = x % 2 == 0 ? 4 : 0;
      row[x / 2] = static_cast<char>(static_cast<std::uint8_t>(row[x / 2]) | (index << shift));
    }
    out.append(row);
  }
  out.append(QByteArray(static_cast<qsizetype>(maskRow * height), '\0'));
  return out;
}
