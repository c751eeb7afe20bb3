#include "GreyBmp.h"

#include <QImage>
#include <stdexcept>

#include "LittleEndian.h"

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t greyLevels = 256;
constexpr std::uint32_t paletteEntrySize = 4;  // blue, green, red, unused
constexpr std::uint16_t bitsPerPixel = 8;
constexpr std::uint32_t noCompression = 0;
// 96 dots per inch: 96 / 0.0254 = 3779.5 pixels per metre, stored rounded.
constexpr std::uint32_t pixelsPerMetre = 3780;
constexpr std::uint16_t bitmapSignature = 0x4D42;  // "BM", least significant byte first

}  // namespace

QByteArray encodeGreyBmp(const QImage& image) {
  if (image.format() != QImage::Format_Grayscale8)
    throw std::invalid_argument("the bitmap is written from an 8-bit greyscale image");
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  // Each row is padded to a whole number of 4-byte words.
  const std::uint32_t rowSize = (width + 3) / 4 * 4;
  const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + greyLevels * paletteEntrySize;
  const std::uint32_t pixelBytes = rowSize * height;

  QByteArray out;
  out.reserve(static_cast<qsizetype>(pixelOffset + pixelBytes));
  appendLittleEndian16(out, bitmapSignature);
  appendLittleEndian32(out, pixelOffset + pixelBytes);
  appendLittleEndian32(out, 0);  // two reserved 16-bit fields
  appendLittleEndian32(out, pixelOffset);

  appendLittleEndian32(out, infoHeaderSize);
  appendLittleEndian32(out, width);
  appendLittleEndian32(out, height);  // positive: the rows are stored bottom-up
  appendLittleEndian16(out, 1);       // one colour plane
  appendLittleEndian16(out, bitsPerPixel);
  appendLittleEndian32(out, noCompression);
  appendLittleEndian32(out, pixelBytes);
  appendLittleEndian32(out, pixelsPerMetre);
  appendLittleEndian32(out, pixelsPerMetre);
  appendLittleEndian32(out, greyLevels);  // palette entries used
  appendLittleEndian32(out, 0);           // all of them matter

  for (std::uint32_t level = 0; level < greyLevels; ++level) {
    const auto grey = static_cast<char>(level);
    out.append(grey).append(grey).append(grey).append('\0');
  }

  const QByteArray padding(static_cast<qsizetype>(rowSize - width), '\0');
  for (int y = image.height() - 1; y >= 0; --y) {
    out.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
    out.append(padding);
  }
  return out;
}
