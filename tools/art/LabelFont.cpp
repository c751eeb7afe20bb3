#include "LabelFont.h"

#include <QFile>
#include <QList>
#include <QPointF>
#include <stdexcept>

namespace {

// Capitals about ten pixels high suit the 2-pixel wires of the picture; choosing the pixel
// size from the font's own cap height makes them exactly ten, so the flat tops and feet of
// letters such as T, E or 1 fall on pixel edges and stay sharp.
constexpr qreal capitalHeightPx = 10.0;

}  // namespace

LabelFont::LabelFont(const QString& fontFile) {
  QFile file(fontFile);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read the lettering font " + fontFile.toStdString() +
                             " (Debian package fonts-liberation2)");
  const QByteArray data = file.readAll();
  // One pixel per em first, to read the cap height as a fraction of the em.
  QRawFont probe(data, 1.0, QFont::PreferNoHinting);
  if (!probe.isValid() || probe.capHeight() <= 0)
    throw std::runtime_error("not a usable font file: " + fontFile.toStdString());
  font_ = QRawFont(data, capitalHeightPx / probe.capHeight(), QFont::PreferNoHinting);
  if (!font_.isValid())
    throw std::runtime_error("not a usable font file: " + fontFile.toStdString());
}

QString LabelFont::defaultFile() { return QStringLiteral(LDFO_ART_FONT_FILE); }

QPainterPath LabelFont::outline(const QString& text) const {
  const QList<quint32> glyphs = font_.glyphIndexesForString(text);
  const QList<QPointF> advances = font_.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
  QPainterPath path;
  // TrueType contours follow the non-zero winding rule.
  path.setFillRule(Qt::WindingFill);
  QPointF pen(0, 0);
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    path.addPath(font_.pathForGlyph(glyphs[i]).translated(pen));
    pen += advances[i];
  }
  return path;
}

qreal LabelFont::capHeight() const { return font_.capHeight(); }
