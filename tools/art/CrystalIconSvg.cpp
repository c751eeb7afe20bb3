/*
 * Writes the icon's stroke rectangles out as SVG text, taking its geometry from the same function
 * that the bitmaps are painted from.
 */
#include "CrystalIconSvg.h"

#include <QRect>
#include <QString>

#include "CrystalIcon.h"

QByteArray crystalIconSvg() {
  const QString size = QString::number(crystalIconDesignSize);
  // The single arg call fills every %1. The white square comes first because SVG paints later
  // shapes over earlier ones.
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                    "viewBox=\"0 0 %1 %1\" "
                    "shape-rendering=\"crispEdges\">\n"
                    "  <rect width=\"%1\" height=\"%1\" fill=\"#ffffff\"/>\n")
                    .arg(size);
  // At the design size the scale is 1, so the top side stays x 11, y 2, width 9, height 2.
  for (const QRect& r : crystalIconStrokes(crystalIconDesignSize))
    svg +=
        QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#000000\"/>\n")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}
