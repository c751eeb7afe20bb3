#include "ArtFiles.h"

#include <QBuffer>
#include <QImage>
#include <stdexcept>

#include "CrystalIcon.h"
#include "CrystalIconSvg.h"
#include "GreyBmp.h"
#include "IconFile.h"
#include "Schematic.h"

namespace {

// 96 dots per inch, written into the PNG files so that they never take the resolution of the
// screen the generator happens to run on.
constexpr int pixelsPerMetre = 3780;

QByteArray png(const QImage& blackAndWhite) {
  // 24-bit colour without alpha: the icon is opaque, its white background included.
  QImage image = blackAndWhite.convertToFormat(QImage::Format_RGB32);
  image.setDotsPerMeterX(pixelsPerMetre);
  image.setDotsPerMeterY(pixelsPerMetre);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("cannot encode PNG");
  return bytes;
}

}  // namespace

QString hicolorIconPath(int size) {
  return QStringLiteral("icons/hicolor/%1x%1/apps/ldfo.png").arg(size);
}

std::vector<ArtFile> drawArtFiles(const LabelFont& font) {
  std::vector<ArtFile> files;
  files.push_back({QStringLiteral("schematic.bmp"), encodeGreyBmp(drawSchematic(font))});
  files.push_back({QStringLiteral("ldfo.ico"), encodeIcon16(crystalIcon(crystalIconDesignSize))});
  for (const int size : hicolorIconSizes)
    files.push_back({hicolorIconPath(size), png(crystalIcon(size))});
  files.push_back({QStringLiteral("icons/ldfo.svg"), crystalIconSvg()});
  return files;
}
