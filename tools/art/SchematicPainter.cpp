/*
 * Turns geometry constants and glyph outlines into black shapes on the caller's painter, one call
 * per wire, symbol or label. Symbol methods draw around a given centre and, except for the ground
 * bar and the junction dot, return the points where leads attach; the caller passes those points
 * on to the wire method, so layout code need not know symbol sizes. Labels fetch an outline from
 * the font, measure its ink and fill it at a whole-pixel offset. Everything shares one painter
 * whose resting state is no pen and a black brush, and methods that change either put it back
 * before returning.
 */
#include "SchematicPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <cmath>
#include <stdexcept>

#include "LabelFont.h"
#include "SymbolGeometry.h"

using namespace symbol;

// Both arguments are kept as references, so the painter and the font must outlive this object, and
// the painter must already be active on its image because the render settings are applied here.
SchematicPainter::SchematicPainter(QPainter& painter, const LabelFont& font)
    : painter_(painter), font_(font) {
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Qt::black);
}

void SchematicPainter::fill(const QPainterPath& path) { painter_.fillPath(path, Qt::black); }

void SchematicPainter::outlineRect(qreal left, qreal top, qreal width, qreal height) {
  QPainterPath path;
  // With the odd-even rule the area inside both rectangles counts twice and stays unpainted. The
  // frame therefore has an open middle, and anything drawn there earlier, such as a resistor's
  // rating strokes, remains visible.
  path.setFillRule(Qt::OddEvenFill);
  path.addRect(QRectF(left, top, width, height));
  path.addRect(
      QRectF(left + lineWidth, top + lineWidth, width - 2 * lineWidth, height - 2 * lineWidth));
  fill(path);
}

void SchematicPainter::stroke(QPointF from, QPointF to, qreal width) {
  // Flat caps end the line exactly at the given points, so a 7-pixel rating stroke stays 7 long;
  // square or round caps would add half the width at each end.
  QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  painter_.setPen(pen);
  painter_.drawLine(from, to);
  painter_.setPen(Qt::NoPen);
}

void SchematicPainter::wire(QPointF from, QPointF to) {
  if (from.x() != to.x() && from.y() != to.y())
    throw std::logic_error("wires run horizontally or vertically");
  // Callers may give the ends in either order. Without normalizing, a wire running left or up
  // would have a negative extent, and the adjustment below would shorten it instead of lengthening
  // it.
  const QRectF span = QRectF(from, to).normalized();
  painter_.fillRect(span.adjusted(-halfLine, -halfLine, halfLine, halfLine), Qt::black);
}

void SchematicPainter::junction(QPointF at) {
  QPainterPath dot;
  dot.addEllipse(at, junctionDiameter / 2, junctionDiameter / 2);
  fill(dot);
}

SchematicPainter::TerminalRim SchematicPainter::terminal(QPointF centre) {
  // The pen straddles the radius it follows, so the circle is drawn on the ring's middle line: (9
  // - 1.5) / 2 = 3.75, which puts the ink between 3 and 4.5 from the centre.
  const qreal middle = (terminalDiameter - terminalRing) / 2;
  painter_.setPen(QPen(Qt::black, terminalRing));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawEllipse(centre, middle, middle);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Qt::black);
  // A lead stops at the outer edge of the ring; its squared end reaches halfway into it.
  const qreal rim = terminalDiameter / 2;
  return {centre + QPointF(-rim, 0), centre + QPointF(0, rim)};
}

void SchematicPainter::ground(QPointF at) {
  painter_.fillRect(QRectF(at.x() - groundLength / 2, at.y() - halfLine, groundLength, lineWidth),
                    Qt::black);
}

SchematicPainter::Ends SchematicPainter::resistor(QPointF centre, Wire wire) {
  // The odd length cannot be centred on a pixel edge; it starts half a pixel early.
  const qreal alongStart = std::floor(-resistorAlong / 2);
  const qreal alongEnd = alongStart + resistorAlong;
  // Both strokes rise from lower left to upper right, whatever the resistor's direction.
  const QPointF strokeHalf =
      QPointF(ratingStrokeLength, -ratingStrokeLength) / (2 * std::sqrt(2.0));
  // Half the spacing, at right angles to the strokes: 4 / (2 * sqrt 2) is about 1.41 on each axis,
  // a distance of 2 either side of the centre.
  const QPointF spacing = QPointF(ratingStrokeSpacing, ratingStrokeSpacing) / (2 * std::sqrt(2.0));
  for (const QPointF mid : {centre - spacing, centre + spacing})
    stroke(mid - strokeHalf, mid + strokeHalf, ratingStrokeWidth);
  if (wire == Wire::vertical) {
    outlineRect(centre.x() - resistorAcross / 2, centre.y() + alongStart, resistorAcross,
                resistorAlong);
    return {centre + QPointF(0, alongStart), centre + QPointF(0, alongEnd)};
  }
  outlineRect(centre.x() + alongStart, centre.y() - resistorAcross / 2, resistorAlong,
              resistorAcross);
  return {centre + QPointF(alongStart, 0), centre + QPointF(alongEnd, 0)};
}

SchematicPainter::Ends SchematicPainter::capacitor(QPointF centre, Wire wire) {
  // Measured to the plate's outer face: 4 / 2 + 2 = 4, so the plates cover -4 to -2 and 2 to 4. A
  // wire's squared end goes 1 pixel past the returned point, into the plate but not into the gap.
  const qreal outer = plateGap / 2 + lineWidth;
  if (wire == Wire::vertical) {
    for (const qreal top : {-outer, plateGap / 2})
      painter_.fillRect(
          QRectF(centre.x() - plateLength / 2, centre.y() + top, plateLength, lineWidth),
          Qt::black);
    return {centre + QPointF(0, -outer), centre + QPointF(0, outer)};
  }
  for (const qreal left : {-outer, plateGap / 2})
    painter_.fillRect(
        QRectF(centre.x() + left, centre.y() - plateLength / 2, lineWidth, plateLength), Qt::black);
  return {centre + QPointF(-outer, 0), centre + QPointF(outer, 0)};
}

SchematicPainter::Ends SchematicPainter::crystal(QPointF centre) {
  outlineRect(centre.x() - crystalWidth / 2, centre.y() - crystalHeight / 2, crystalWidth,
              crystalHeight);
  // 9 / 2 + 3 = 7.5, and 9.5 to the outer face. These halves need a centre whose x ends in .5: at
  // 106.5 the plates cover 97 to 99 and 114 to 116.
  const qreal plateInner = crystalWidth / 2 + crystalClearance;
  const qreal plateOuter = plateInner + lineWidth;
  for (const qreal left : {-plateOuter, plateInner})
    painter_.fillRect(QRectF(centre.x() + left, centre.y() - crystalPlateLength / 2, lineWidth,
                             crystalPlateLength),
                      Qt::black);
  return {centre + QPointF(-plateOuter, 0), centre + QPointF(plateOuter, 0)};
}

SchematicPainter::TransistorLeads SchematicPainter::transistor(QPointF centre) {
  painter_.setPen(QPen(Qt::black, lineWidth));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawEllipse(centre, transistorRadius, transistorRadius);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(Qt::black);

  painter_.fillRect(QRectF(centre.x() + baseBarFace - baseBarThickness,
                           centre.y() - baseBarLength / 2, baseBarThickness, baseBarLength),
                    Qt::black);

  // Height at which a vertical lead 12 right of the centre crosses the ring's middle line:
  // sqrt(22² - 12²), about 18.4. The lead offset must stay below the radius.
  const qreal rimHeight = std::sqrt(transistorRadius * transistorRadius - leadOffset * leadOffset);
  const QPointF emitterStart = centre + QPointF(baseBarFace, -diagonalStart);
  const QPointF emitterRim = centre + QPointF(leadOffset, -rimHeight);
  const QPointF collectorStart = centre + QPointF(baseBarFace, diagonalStart);
  const QPointF collectorRim = centre + QPointF(leadOffset, rimHeight);
  stroke(emitterStart, emitterRim, lineWidth);
  stroke(collectorStart, collectorRim, lineWidth);

  // The arrowhead lies on the emitter diagonal and points back toward the bar.
  const QPointF along = emitterRim - emitterStart;
  const QPointF unit = along / std::hypot(along.x(), along.y());
  const QPointF normal(-unit.y(), unit.x());
  // The diagonal is about 21.3 long, so an arrow running from 3 to 12 along it ends well before
  // the ring.
  const QPointF tip = emitterStart + unit * arrowTipFromBar;
  const QPointF back = tip + unit * arrowLength;
  QPainterPath arrow;
  arrow.addPolygon(
      QPolygonF({tip, back + normal * arrowHalfWidth, back - normal * arrowHalfWidth, tip}));
  arrow.closeSubpath();
  fill(arrow);

  // The leads start one line width inside the rim, so their squared ends close the ring.
  return {centre + QPointF(baseBarFace - baseBarThickness, 0), emitterRim + QPointF(0, halfLine),
          collectorRim - QPointF(0, halfLine)};
}

SchematicPainter::Ends SchematicPainter::openSwitch(QPointF centre) {
  const QPointF upper = centre - QPointF(0, switchBreak / 2);
  const QPointF lower = centre + QPointF(0, switchBreak / 2);
  // The blade rises 24 - 4 = 20 while moving 10 left, so its tip stays clear of the upper contact
  // and the switch reads as open.
  const QPointF tip = upper + QPointF(-bladeLean, bladeShortfall);
  QPen pen(Qt::black, lineWidth, Qt::SolidLine, Qt::RoundCap);
  painter_.setPen(pen);
  painter_.drawLine(lower, tip);
  painter_.setPen(Qt::NoPen);
  return {upper, lower};
}

void SchematicPainter::labelCentred(const QString& text, qreal centreX, qreal baseline) {
  const QPainterPath path = font_.outline(text);
  const QRectF ink = path.boundingRect();
  // Whole-pixel offsets keep the glyphs' horizontal edges where the font puts them.
  const qreal dx = std::round(centreX - ink.center().x());
  fill(path.translated(dx, std::round(baseline)));
}

void SchematicPainter::labelAbove(const QString& text, qreal centreX, qreal inkBottom) {
  // The box's bottom is measured from the baseline, positive downward: ink hanging 2 below it
  // raises the baseline by 2.
  labelCentred(text, centreX, inkBottom - font_.outline(text).boundingRect().bottom());
}

void SchematicPainter::labelRight(const QString& text, qreal left, qreal centreY) {
  const QPainterPath path = font_.outline(text);
  const QRectF ink = path.boundingRect();
  const qreal dx = std::round(left - ink.left());
  // Since y grows downward, the baseline lies half a capital height below the centre: capitals 10
  // high centred on 32 stand on 37. Descending ink does not affect this.
  fill(path.translated(dx, std::round(centreY + font_.capHeight() / 2)));
}

void SchematicPainter::labelLeft(const QString& text, qreal right, qreal centreY) {
  const QPainterPath path = font_.outline(text);
  const QRectF ink = path.boundingRect();
  const qreal dx = std::round(right - ink.right());
  fill(path.translated(dx, std::round(centreY + font_.capHeight() / 2)));
}

void SchematicPainter::labelTurned(const QString& text, qreal baselineX, qreal centreY) {
  const QPainterPath path = font_.outline(text);
  const QRectF ink = path.boundingRect();
  // A quarter turn counter-clockwise on the screen, whose y axis points down, takes a point
  // (x, y) of the upright text to (y, -x): the text then runs upward and its capitals stand
  // to the left of the baseline.
  const QTransform turn(0, -1, 1, 0, 0, 0);
  // After the turn the ink's centre lies at minus its former x, so that x is added back: centre 20
  // and target 71 give an offset of 91. Turning must precede the shift, which is in screen
  // coordinates.
  const qreal dy = std::round(centreY + ink.center().x());
  fill((path * turn).translated(std::round(baselineX), dy));
}
