// The committed pictures are exactly what the generators draw now, so that neither can be
// changed without the other. The bitmap, the icon file and the SVG are compared byte for byte:
// the schematic's lettering is filled from the font file's unhinted outlines by Qt's own
// rasteriser, so no font configuration or screen of the machine takes part. The PNG files are
// compared by their pixels, as their compressed bytes depend on the zlib build.

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "ArtFiles.h"
#include "CommittedFiles.h"
#include "LabelFont.h"

namespace {

class ReproducibleArt : public testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    const LabelFont font;
    files_ = std::make_unique<std::vector<ArtFile>>(drawArtFiles(font));
  }
  static void TearDownTestSuite() { files_.reset(); }

  static const ArtFile* drawn(const QString& path) {
    for (const ArtFile& file : *files_)
      if (file.path == path) return &file;
    return nullptr;
  }

 private:
  static inline std::unique_ptr<std::vector<ArtFile>> files_;
};

// For a failing comparison of the schematic: how many pixels differ and by how much.
std::string pixelDifference(const QByteArray& drawn, const QByteArray& committed) {
  if (drawn.size() != committed.size()) return "sizes differ";
  const GreyBitmap a(drawn), b(committed);
  int count = 0, largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::abs(a.pixel(x, y) - b.pixel(x, y));
      count += d != 0;
      largest = std::max(largest, d);
    }
  return std::to_string(count) + " pixels differ, by up to " + std::to_string(largest) +
         " grey levels";
}

TEST_P(ReproducibleArt, CommittedFileIsWhatTheGeneratorDraws) {
  const QString path = QString::fromStdString(GetParam());
  const ArtFile* file = drawn(path);
  ASSERT_NE(file, nullptr) << "the generator no longer draws " << path.toStdString();
  const QByteArray committed = committedFile(path);
  if (path.endsWith(QStringLiteral(".png"))) {
    QImage fresh, kept;
    ASSERT_TRUE(fresh.loadFromData(file->bytes, "PNG"));
    ASSERT_TRUE(kept.loadFromData(committed, "PNG"));
    EXPECT_EQ(fresh.format(), kept.format());
    EXPECT_EQ(fresh, kept) << path.toStdString() << ": run the target ldfo_art_regenerate";
    return;
  }
  EXPECT_TRUE(file->bytes == committed)
      << path.toStdString() << " differs from what the generator draws"
      << (path.endsWith(QStringLiteral(".bmp"))
              ? " (" + pixelDifference(file->bytes, committed) + ")"
              : "")
      << ": run the target ldfo_art_regenerate";
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ReproducibleArt,
    testing::Values("schematic.bmp", "ldfo.ico", "icons/ldfo.svg",
                    hicolorIconPath(16).toStdString(), hicolorIconPath(22).toStdString(),
                    hicolorIconPath(24).toStdString(), hicolorIconPath(32).toStdString(),
                    hicolorIconPath(48).toStdString(), hicolorIconPath(64).toStdString(),
                    hicolorIconPath(128).toStdString(), hicolorIconPath(256).toStdString()),
    [](const testing::TestParamInfo<std::string>& info) {
      return "File" + std::to_string(info.index);
    });

TEST(ReproducibleArtFiles, GeneratorDrawsNoFileThatIsNotCommitted) {
  const LabelFont font;
  for (const ArtFile& file : drawArtFiles(font))
    EXPECT_NO_THROW(committedFile(file.path)) << file.path.toStdString();
}

}  // namespace
