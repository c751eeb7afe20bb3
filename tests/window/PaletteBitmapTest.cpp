// The program's own reader of palette bitmaps and opaque icons against Qt's image readers: the
// same pixels for every layout it takes, a null image (so that Qt reads the file) for every
// layout it does not, and the window's own resources read by it.

#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtTest>
#include <cstdint>
#include <vector>

#include "WindowTestMain.h"
#include "ui/qt/window/PaletteBitmap.h"
#include "ui/qt/window/PictureResource.h"

using namespace ldfo;

// The window library's resources, registered as the program's main routine registers them.
// Outside any namespace, because the registration function it names lives in the global one.
static void RegisterWindowResources() { Q_INIT_RESOURCE(ldfo); }

namespace {

void Append16(QByteArray& out, std::uint32_t value) {
  out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>((value >> 8) & 0xFF));
}

void Append32(QByteArray& out, std::uint32_t value) {
  Append16(out, value & 0xFFFF);
  Append16(out, value >> 16);
}

void Put32(QByteArray& out, qsizetype at, std::uint32_t value) {
  QByteArray bytes;
  Append32(bytes, value);
  out.replace(at, 4, bytes);
}

// A device-independent bitmap as a test writes it: the information header, the palette and the
// rows bottom-up, with every field a row of the tables below may change.
struct Dib {
  int width = 5;
  int height = 3;
  std::uint16_t bits = 8;
  std::uint32_t coloursUsed = 0;  // 0: all 2^bits
  std::uint32_t compression = 0;
  bool topDown = false;  // a negative height
  // Palette entry i is (red, green, blue) = (i * 7 + 3, 255 - i, i * 13), all distinct.
  // Pixel (x, y) holds index (x * 3 + y * 5) % colours, unless outOfPalette puts the last
  // colour's index plus one into the first pixel.
  bool outOfPalette = false;

  std::uint32_t colours() const {
    return coloursUsed != 0 ? coloursUsed : std::uint32_t{1} << bits;
  }
  int rowBytes(int bitsPerPixel) const { return (width * bitsPerPixel + 31) / 32 * 4; }

  void appendInfoHeader(QByteArray& out, int storedHeight) const {
    Append32(out, 40);
    Append32(out, static_cast<std::uint32_t>(width));
    Append32(out, static_cast<std::uint32_t>(topDown ? -storedHeight : storedHeight));
    Append16(out, 1);
    Append16(out, bits);
    Append32(out, compression);
    Append32(out, static_cast<std::uint32_t>(rowBytes(bits) * height));
    Append32(out, 3780);
    Append32(out, 2835);
    Append32(out, coloursUsed);
    Append32(out, 0);
  }

  void appendPaletteAndRows(QByteArray& out) const {
    for (std::uint32_t i = 0; i < colours(); ++i) {
      out.append(static_cast<char>(i * 13)).append(static_cast<char>(255 - i));
      out.append(static_cast<char>(i * 7 + 3)).append('\0');
    }
    for (int row = 0; row < height; ++row) {
      const int y = topDown ? row : height - 1 - row;
      QByteArray line(rowBytes(bits), '\0');
      for (int x = 0; x < width; ++x) {
        unsigned index = static_cast<unsigned>(x * 3 + y * 5) % colours();
        if (outOfPalette && x == 0 && y == 0) index = colours();
        const int perByte = 8 / bits;
        const int shift = bits * (perByte - 1 - x % perByte);
        line[x / perByte] =
            static_cast<char>(static_cast<unsigned char>(line[x / perByte]) | (index << shift));
      }
      out.append(line);
    }
  }
};

QByteArray BitmapFile(const Dib& dib) {
  QByteArray out("BM");
  Append32(out, 0);  // the file size, filled in below
  Append32(out, 0);
  Append32(out, 14 + 40 + dib.colours() * 4);
  dib.appendInfoHeader(out, dib.height);
  dib.appendPaletteAndRows(out);
  Put32(out, 2, static_cast<std::uint32_t>(out.size()));
  return out;
}

// An icon file with `images` copies of the bitmap and a mask with the given first byte (0: every
// pixel opaque).
QByteArray IconFile(const Dib& dib, int images = 1, char firstMaskByte = 0,
                    std::uint16_t type = 1) {
  QByteArray image;
  dib.appendInfoHeader(image, 2 * dib.height);
  dib.appendPaletteAndRows(image);
  QByteArray mask(dib.rowBytes(1) * dib.height, '\0');
  mask[0] = firstMaskByte;
  image.append(mask);

  QByteArray out;
  Append16(out, 0);
  Append16(out, type);
  Append16(out, static_cast<std::uint32_t>(images));
  for (int i = 0; i < images; ++i) {
    out.append(static_cast<char>(dib.width)).append(static_cast<char>(dib.height));
    out.append(static_cast<char>(dib.bits >= 8 ? 0 : dib.colours())).append('\0');
    Append16(out, 1);
    Append16(out, dib.bits);
    Append32(out, static_cast<std::uint32_t>(image.size()));
    Append32(out, static_cast<std::uint32_t>(6 + 16 * images + i * image.size()));
  }
  for (int i = 0; i < images; ++i) out.append(image);
  return out;
}

QImage ReadByQt(const QByteArray& file, const char* format) {
  QBuffer buffer;
  buffer.setData(file);
  QImageReader reader(&buffer, format);
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

Dib Sized(int width, int height, std::uint16_t bits) {
  Dib dib;
  dib.width = width;
  dib.height = height;
  dib.bits = bits;
  return dib;
}

}  // namespace

class PaletteBitmapTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterWindowResources(); }

  // Every layout the reader takes, including odd widths, whose rows end in padding.
  void sameAsQt_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    const auto bmp = QByteArrayLiteral("BMP");
    const auto ico = QByteArrayLiteral("ICO");
    QTest::newRow("bmp 8-bit 5x3") << BitmapFile(Sized(5, 3, 8)) << bmp;
    QTest::newRow("bmp 8-bit 1x1") << BitmapFile(Sized(1, 1, 8)) << bmp;
    QTest::newRow("bmp 8-bit 431x277, the schematic's size")
        << BitmapFile(Sized(431, 277, 8)) << bmp;
    QTest::newRow("bmp 4-bit 7x4") << BitmapFile(Sized(7, 4, 4)) << bmp;
    QTest::newRow("bmp 1-bit 33x2") << BitmapFile(Sized(33, 2, 1)) << bmp;
    Dib fewColours = Sized(6, 5, 8);
    fewColours.coloursUsed = 20;
    QTest::newRow("bmp 8-bit, 20 colours used") << BitmapFile(fewColours) << bmp;
    QTest::newRow("ico 4-bit 32x32, the crystal's layout") << IconFile(Sized(32, 32, 4)) << ico;
    QTest::newRow("ico 4-bit 16x16") << IconFile(Sized(16, 16, 4)) << ico;
    QTest::newRow("ico 8-bit 48x48") << IconFile(Sized(48, 48, 8)) << ico;
    QTest::newRow("ico 1-bit 32x32") << IconFile(Sized(32, 32, 1)) << ico;
  }
  void sameAsQt() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    const QImage expected = ReadByQt(file, format.constData());
    QVERIFY(!expected.isNull());
    const QImage read = format == "BMP" ? ReadPaletteBitmap(file) : ReadOpaqueIcon(file);
    QVERIFY(!read.isNull());
    QCOMPARE(read.format(), QImage::Format_RGB32);
    QCOMPARE(read, expected);
  }

  void bitmapResolutionKept() {
    const QImage read = ReadPaletteBitmap(BitmapFile(Sized(5, 3, 8)));
    QCOMPARE(read.dotsPerMeterX(), 3780);
    QCOMPARE(read.dotsPerMeterY(), 2835);
  }

  // Layouts the reader leaves to Qt: it must give no image rather than a wrong one.
  void leftToQt_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    const auto bmp = QByteArrayLiteral("BMP");
    const auto ico = QByteArrayLiteral("ICO");
    const QByteArray good = BitmapFile(Sized(5, 3, 8));
    Dib topDown = Sized(5, 3, 8);
    topDown.topDown = true;
    QTest::newRow("bmp stored top-down") << BitmapFile(topDown) << bmp;
    Dib rle = Sized(5, 3, 8);
    rle.compression = 1;
    QTest::newRow("bmp run-length compressed") << BitmapFile(rle) << bmp;
    Dib outside = Sized(5, 3, 8);
    outside.coloursUsed = 16;
    outside.outOfPalette = true;
    QTest::newRow("bmp index past the palette") << BitmapFile(outside) << bmp;
    // One colour short of what the depth can index: the last slot, which the file does not
    // declare, is as far outside as any other.
    for (const std::uint16_t bits : {std::uint16_t{8}, std::uint16_t{4}, std::uint16_t{1}}) {
      Dib lastSlot = Sized(5, 3, bits);
      lastSlot.coloursUsed = (1u << bits) - 1;
      lastSlot.outOfPalette = true;
      const unsigned last = lastSlot.coloursUsed;
      QTest::addRow("bmp %d-bit, colours 0 to %u declared, index %u", bits, last - 1, last)
          << BitmapFile(lastSlot) << bmp;
      QTest::addRow("ico %d-bit, colours 0 to %u declared, index %u", bits, last - 1, last)
          << IconFile(lastSlot) << ico;
    }
    QTest::newRow("bmp rows cut short") << good.left(good.size() - 1) << bmp;
    QTest::newRow("bmp header cut short") << good.left(30) << bmp;
    QByteArray wideDepth = good;
    wideDepth[14 + 14] = 24;  // bits per pixel
    QTest::newRow("bmp 24 bits per pixel") << wideDepth << bmp;
    QByteArray farPixels = good;
    Put32(farPixels, 10, 0x7FFFFFF0);
    QTest::newRow("bmp pixel offset past the end") << farPixels << bmp;
    QByteArray otherHeader = good;
    Put32(otherHeader, 14, 108);  // a version 4 header, longer than the reader takes
    QTest::newRow("bmp other information header") << otherHeader << bmp;
    QTest::newRow("bmp an icon file") << IconFile(Sized(32, 32, 4)) << bmp;
    QTest::newRow("ico a transparent pixel") << IconFile(Sized(32, 32, 4), 1, '\x80') << ico;
    QTest::newRow("ico two images") << IconFile(Sized(32, 32, 4), 2) << ico;
    QTest::newRow("ico a cursor") << IconFile(Sized(32, 32, 4), 1, 0, 2) << ico;
    const QByteArray icon = IconFile(Sized(32, 32, 4));
    QTest::newRow("ico mask cut short") << icon.left(icon.size() - 1) << ico;
    QTest::newRow("ico a bitmap file") << good << ico;
  }
  void leftToQt() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    const QImage read = format == "BMP" ? ReadPaletteBitmap(file) : ReadOpaqueIcon(file);
    QVERIFY(read.isNull());
  }

  // The window's pictures: read by the program's own reader, pixel for pixel what Qt reads.
  void ownResources_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("icon");
    QTest::newRow("schematic") << QStringLiteral(":/schematic.bmp") << false;
    QTest::newRow("window icon") << QStringLiteral(":/ldfo.ico") << true;
    QTest::newRow("main icon") << QStringLiteral(":/MAINICON") << true;
  }
  void ownResources() {
    QFETCH(QString, path);
    QFETCH(bool, icon);
    // Stored as they are (resources/ldfo.qrc), so that they are read in place: rcc ignores an
    // attribute it does not know and compresses the file after all.
    QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage own = icon ? ReadOpaqueIcon(bytes) : ReadPaletteBitmap(bytes);
    QVERIFY(!own.isNull());
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(own, expected);
    QCOMPARE(ResourcePixmap(path).toImage().convertToFormat(QImage::Format_RGB32), expected);
    const QIcon shown = ResourceIcon(path);
    QCOMPARE(shown.availableSizes(), QList<QSize>{expected.size()});
    QCOMPARE(shown.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_RGB32),
             expected);
  }

  void missingResource() {
    QVERIFY(ResourcePixmap(QStringLiteral(":/no-such-picture.bmp")).isNull());
    QVERIFY(ResourceIcon(QStringLiteral(":/no-such-icon.ico")).pixmap(QSize(32, 32)).isNull());
  }
};

LDFO_WINDOW_TEST_MAIN(PaletteBitmapTest)
#include "PaletteBitmapTest.moc"
