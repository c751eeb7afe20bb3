#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QString>

// The lettering of the schematic: Liberation Sans Bold, the metric twin of Arial, at the size
// that makes its capitals exactly ten pixels high. Text is turned into glyph outlines taken
// unhinted from the font file, so the picture depends only on that file and on Qt's
// rasteriser, never on the hinting or anti-aliasing settings of the machine it is drawn on.
class LabelFont {
 public:
  // Loads the font file; throws std::runtime_error when it cannot be read.
  explicit LabelFont(const QString& fontFile = defaultFile());

  // The Liberation Sans Bold file that the build found.
  static QString defaultFile();

  // The outline of a line of text with its origin on the baseline at the left, kerned.
  QPainterPath outline(const QString& text) const;

  // Height of the capitals in pixels (ten, by the choice of the pixel size).
  qreal capHeight() const;

 private:
  QRawFont font_;
};
