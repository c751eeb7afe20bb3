// Draws the schematic bitmap and the crystal icons into a resources directory:
//     ldfo_art_generate <resources directory>
// The build's ldfo_art_regenerate target runs it on the source tree's resources/.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "ArtFiles.h"
#include "LabelFont.h"

int main(int argc, char** argv) {
  // Glyph outlines come from Qt's font engine, which needs a GUI application; nothing is
  // shown, and the offscreen platform is one that can read a font straight from its file.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resources directory>\n", argv[0]);
    return 2;
  }
  try {
    const QDir target(QString::fromLocal8Bit(argv[1]));
    const LabelFont font;
    for (const ArtFile& file : drawArtFiles(font)) {
      const QString path = target.filePath(file.path);
      QDir().mkpath(QFileInfo(path).path());
      QFile out(path);
      if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          out.write(file.bytes) != file.bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
