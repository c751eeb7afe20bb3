#include "ui/qt/window/PictureResource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QResource>
#include <utility>

#include "ui/qt/window/PaletteBitmap.h"

namespace ldfo {

namespace {

QImage ReadOwnLayout(const QString& path) {
  const QResource resource(path);
  if (!resource.isValid()) return {};
  // Stored uncompressed (resources/ldfo.qrc) the bytes are read where the program's image lies
  // in memory; a compressed file is inflated first.
  QByteArray inflated;
  QByteArrayView bytes;
  if (resource.compressionAlgorithm() == QResource::NoCompression) {
    bytes = QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size());
  } else {
    inflated = resource.uncompressedData();
    bytes = inflated;
  }
  QImage image = ReadPaletteBitmap(bytes);
  return image.isNull() ? ReadOpaqueIcon(bytes) : image;
}

}  // namespace

QPixmap ResourcePixmap(const QString& path) {
  QImage image = ReadOwnLayout(path);
  // Moved in: a pixmap on a true-colour screen keeps the image's pixels as they are.
  return image.isNull() ? QPixmap(path) : QPixmap::fromImage(std::move(image));
}

QIcon ResourceIcon(const QString& path) {
  QImage image = ReadOwnLayout(path);
  // Qt's reader also takes an icon file of several sizes, each of which the icon keeps.
  return image.isNull() ? QIcon(path) : QIcon(QPixmap::fromImage(std::move(image)));
}

}  // namespace ldfo
