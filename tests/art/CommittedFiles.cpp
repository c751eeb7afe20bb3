/*
 * Reads committed resource files whole and decodes little-endian fields from them; the bitmap
 * class takes its geometry from those fields once, and its pixel lookups rely on that. Bad files
 * or positions throw, so a test fails with a message.
 */
#include "CommittedFiles.h"

#include <QFile>
#include <stdexcept>
#include <utility>

QByteArray committedFile(const QString& pathInResources) {
  QFile file(QStringLiteral(LDFO_RESOURCES_DIR "/") + pathInResources);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("missing resources/" + pathInResources.toStdString());
  return file.readAll();
}

std::uint32_t fieldAt(const QByteArray& bytes, int offset, int size) {
  if (offset < 0 || offset + size > bytes.size())
    throw std::out_of_range("field beyond the end of the file");
  std::uint32_t value = 0;
  // Starts at the highest byte: 42 4D gives 0x4D, then 0x4D42.
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

namespace {
// Offsets in the file header and the 40-byte information header that follows it.
constexpr int pixelOffsetField = 10;
constexpr int widthField = 18;
constexpr int heightField = 22;
}  // namespace

// Members initialise in declaration order, so bytes_ is filled before fieldAt reads it, and width_
// before rowSize_: 431 gives 434 / 4 * 4 = 432.
GreyBitmap::GreyBitmap(QByteArray bytes)
    : bytes_(std::move(bytes)),
      width_(static_cast<int>(fieldAt(bytes_, widthField, 4))),
      height_(static_cast<int>(fieldAt(bytes_, heightField, 4))),
      pixelOffset_(static_cast<int>(fieldAt(bytes_, pixelOffsetField, 4))),
      rowSize_((width_ + 3) / 4 * 4) {
  if (pixelOffset_ + rowSize_ * height_ > bytes_.size())
    throw std::runtime_error("bitmap shorter than its rows");
}

int GreyBitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("pixel outside the bitmap");
  return static_cast<std::uint8_t>(bytes_[pixelOffset_ + (height_ - 1 - y) * rowSize_ + x]);
}
