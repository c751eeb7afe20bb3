#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The picture files as committed under resources/, and little-endian fields read from them,
// for tests that check the files themselves rather than the code that drew them.
QByteArray committedFile(const QString& pathInResources);

std::uint32_t fieldAt(const QByteArray& bytes, int offset, int size);

// The schematic bitmap, read directly from its bytes: the pixel at (x, y), y counted from the
// top, for a bottom-up 8-bit bitmap with its rows padded to 4 bytes.
class GreyBitmap {
 public:
  explicit GreyBitmap(QByteArray bytes);
  int width() const { return width_; }
  int height() const { return height_; }
  int pixel(int x, int y) const;

 private:
  QByteArray bytes_;
  int width_;
  int height_;
  int pixelOffset_;
  int rowSize_;
};
