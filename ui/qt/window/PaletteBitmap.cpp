#include "ui/qt/window/PaletteBitmap.h"

#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace ldfo {

namespace {

constexpr qsizetype kFileHeaderSize = 14;      // "BM", file size, reserved, pixel offset
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr qsizetype kPaletteEntrySize = 4;     // blue, green, red, unused
constexpr qsizetype kIconDirectorySize = 6;    // reserved, type, count
constexpr qsizetype kIconEntrySize = 16;       // ICONDIRENTRY
constexpr std::uint16_t kIconType = 1;         // 2 would be a cursor
constexpr std::uint32_t kNoCompression = 0;    // BI_RGB
// Dimensions far beyond any picture of the program; they keep the size sums below in range.
constexpr std::int32_t kLargestSide = 1 << 14;

std::uint32_t Read16(QByteArrayView bytes, qsizetype at) {
  return static_cast<std::uint8_t>(bytes[at]) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
}

std::uint32_t Read32(QByteArrayView bytes, qsizetype at) {
  return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

// Rows of a bitmap are padded to whole 4-byte words.
qsizetype RowBytes(std::int32_t width, std::uint32_t bits) {
  return (static_cast<qsizetype>(width) * bits + 31) / 32 * 4;
}

// What the information header of a device-independent bitmap says, where the reader takes it.
struct InfoHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t bits = 0;
  qsizetype colours = 0;
};

std::optional<InfoHeader> ReadInfoHeader(QByteArrayView bytes, qsizetype at) {
  if (bytes.size() - at < static_cast<qsizetype>(kInfoHeaderSize)) return std::nullopt;
  InfoHeader info;
  info.width = static_cast<std::int32_t>(Read32(bytes, at + 4));
  info.height = static_cast<std::int32_t>(Read32(bytes, at + 8));
  info.bits = Read16(bytes, at + 14);
  const std::uint32_t compression = Read32(bytes, at + 16);
  const std::uint32_t coloursUsed = Read32(bytes, at + 32);
  // A negative height would store the rows top-down; the program's pictures are bottom-up.
  if (Read32(bytes, at) != kInfoHeaderSize || info.width <= 0 || info.width > kLargestSide ||
      info.height <= 0 || info.height > 2 * kLargestSide || Read16(bytes, at + 12) != 1 ||
      compression != kNoCompression || (info.bits != 1 && info.bits != 4 && info.bits != 8))
    return std::nullopt;
  const qsizetype full = qsizetype{1} << info.bits;
  if (coloursUsed > static_cast<std::uint32_t>(full)) return std::nullopt;
  info.colours = coloursUsed == 0 ? full : static_cast<qsizetype>(coloursUsed);
  return info;
}

// One row of indices of `bits` each looked up in the palette; false for an index past its end.
template <unsigned bits>
bool DecodeRow(const std::uint8_t* row, std::int32_t width, const QRgb* colours,
               unsigned colourCount, QRgb* out) {
  constexpr unsigned perByte = 8 / bits;
  constexpr unsigned mask = (1u << bits) - 1;
  // With every index the depth can hold in the palette (the schematic's 256 greys) no index can
  // fall outside it, and the row is a plain table lookup.
  if (colourCount > mask) {
    for (std::int32_t x = 0; x < width; ++x) {
      const auto column = static_cast<unsigned>(x);
      out[x] = colours[(row[column / perByte] >> (bits * (perByte - 1 - column % perByte))) & mask];
    }
    return true;
  }
  for (std::int32_t x = 0; x < width; ++x) {
    // The leftmost pixel of a byte is in its most significant bits.
    const auto column = static_cast<unsigned>(x);
    const unsigned shift = bits * (perByte - 1 - column % perByte);
    const unsigned index = (row[column / perByte] >> shift) & mask;
    if (index >= colourCount) return false;
    out[x] = colours[index];
  }
  return true;
}

// The pixels of `height` rows stored bottom-up from `pixels`, each index looked up in the
// palette at `palette`. An index past the palette's end makes the file one for Qt to judge.
QImage DecodeRows(QByteArrayView bytes, const InfoHeader& info, std::int32_t height,
                  qsizetype palette, qsizetype pixels) {
  const qsizetype rowBytes = RowBytes(info.width, info.bits);
  if (palette < 0 || bytes.size() - palette < info.colours * kPaletteEntrySize || pixels < 0 ||
      bytes.size() - pixels < rowBytes * height)
    return {};
  QRgb colours[256];
  for (qsizetype i = 0; i < info.colours; ++i) {
    const qsizetype entry = palette + i * kPaletteEntrySize;
    colours[i] =
        qRgb(static_cast<std::uint8_t>(bytes[entry + 2]),
             static_cast<std::uint8_t>(bytes[entry + 1]), static_cast<std::uint8_t>(bytes[entry]));
  }
  const auto decodeRow = info.bits == 8   ? &DecodeRow<8>
                         : info.bits == 4 ? &DecodeRow<4>
                                          : &DecodeRow<1>;
  QImage image(info.width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  for (std::int32_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(bytes.data()) + pixels +
                      static_cast<qsizetype>(height - 1 - y) * rowBytes;
    if (!decodeRow(row, info.width, colours, static_cast<unsigned>(info.colours),
                   reinterpret_cast<QRgb*>(image.scanLine(y))))
      return {};
  }
  return image;
}

}  // namespace

QImage ReadPaletteBitmap(QByteArrayView file) {
  if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M') return {};
  const std::optional<InfoHeader> info = ReadInfoHeader(file, kFileHeaderSize);
  if (!info) return {};
  const auto pixels = static_cast<qsizetype>(Read32(file, 10));
  QImage image = DecodeRows(file, *info, info->height,
                            kFileHeaderSize + static_cast<qsizetype>(kInfoHeaderSize), pixels);
  if (image.isNull()) return {};
  image.setDotsPerMeterX(static_cast<std::int32_t>(Read32(file, kFileHeaderSize + 24)));
  image.setDotsPerMeterY(static_cast<std::int32_t>(Read32(file, kFileHeaderSize + 28)));
  return image;
}

QImage ReadOpaqueIcon(QByteArrayView file) {
  if (file.size() < kIconDirectorySize + kIconEntrySize || Read16(file, 0) != 0 ||
      Read16(file, 2) != kIconType || Read16(file, 4) != 1)
    return {};
  const auto at = static_cast<qsizetype>(Read32(file, kIconDirectorySize + 12));
  if (at < 0 || at > file.size()) return {};
  const std::optional<InfoHeader> info = ReadInfoHeader(file, at);
  // The header's height counts the colour bitmap and the mask below it.
  if (!info || info->height % 2 != 0) return {};
  const std::int32_t height = info->height / 2;
  const qsizetype palette = at + static_cast<qsizetype>(kInfoHeaderSize);
  const qsizetype pixels = palette + info->colours * kPaletteEntrySize;
  const qsizetype mask = pixels + RowBytes(info->width, info->bits) * height;
  const qsizetype maskBytes = RowBytes(info->width, 1) * height;
  if (mask > file.size() || file.size() - mask < maskBytes) return {};
  for (qsizetype i = mask; i < mask + maskBytes; ++i)
    if (file[i] != '\0') return {};
  return DecodeRows(file, *info, height, palette, pixels);
}

}  // namespace ldfo
