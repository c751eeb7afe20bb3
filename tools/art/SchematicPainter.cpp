#include "SchematicPainter.h"

#include "LabelFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <stdexcept>

namespace {

// Wires, symbol outlines and plates: two pixels, the heavier of the widths the conventions
// allow, so that the picture reads well at its own size.
constexpr qreal lineWidth = 2.0;
constexpr qreal halfLine = lineWidth / 2;

// A junction dot about five pixels across.
constexpr qreal junctionDiameter = 5.0;

// A terminal: an open circle nine pixels across, its ring one and a half pixels wide.
constexpr qreal terminalDiameter = 9.0;
constexpr qreal terminalRing = 1.5;

// A ground bar about 31 pixels long and 2 thick; 32 keeps both of its ends on pixel edges
// when it is centred on a 2-pixel lead.
constexpr qreal groundLength = 32.0;

// A resistor: 16 across and 39 along its wire. The two strokes inside it (the mark of its
// power rating) are 7 pixels long, at 45 degrees, 4 pixels apart.
constexpr qreal resistorAcross = 16.0;
constexpr qreal resistorAlong = 39.0;
constexpr qreal ratingStrokeLength = 7.0;
constexpr qreal ratingStrokeSpacing = 4.0;
constexpr qreal ratingStrokeWidth = 1.5;

// A capacitor: plates 32 long, 2 thick, their middles 6 apart, which leaves a 4-pixel gap.
constexpr qreal plateLength = 32.0;
constexpr qreal plateGap = 6.0 - lineWidth;

// The crystal: a rectangle 9 wide and 32 high between two plates 24 long, 3 pixels clear of
// it on either side, so that the plates stand 15 pixels apart inside and 19 outside, about the
// 16 of the conventions.
constexpr qreal crystalWidth = 9.0;
constexpr qreal crystalHeight = 32.0;
constexpr qreal crystalPlateLength = 24.0;
constexpr qreal crystalClearance = 3.0;

// A transistor: a circle 46 across (ring 2 wide, so its middle line has radius 22). The base
// bar is 32 long and 3 thick, standing 6 pixels left of the centre with its right face; the
// emitter and collector diagonals leave it 7 pixels above and below the middle and reach the
// circle where the leads leave it, 12 pixels right of the centre.
constexpr qreal transistorRadius = 23.0 - halfLine;
constexpr qreal baseBarLength = 32.0;
constexpr qreal baseBarThickness = 3.0;
constexpr qreal baseBarFace = -6.0;
constexpr qreal diagonalStart = 7.0;
constexpr qreal leadOffset = 12.0;
// The emitter arrowhead: 9 long and 8 across, its tip 3 pixels out along the diagonal from the
// bar, so that it sits close to the base where the eye looks for it.
constexpr qreal arrowLength = 9.0;
constexpr qreal arrowHalfWidth = 4.0;
constexpr qreal arrowTipFromBar = 3.0;

// The switch: a 24-pixel break in the lead; the blade, hinged at the lower contact, leans 27
// degrees to the left and stops 4 pixels short of the height of the upper contact, its tip
// 10 pixels to the left of it.
constexpr qreal switchBreak = 24.0;
constexpr qreal bladeShortfall = 4.0;
constexpr qreal bladeLean = 10.0;

}  // namespace

SchematicPainter::SchematicPainter(QPainter& painter, const LabelFont& font)
    : painter_(painter), font_(font)
{
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
}

void SchematicPainter::fill(const QPainterPath& path)
{
    painter_.fillPath(path, Qt::black);
}

void SchematicPainter::outlineRect(qreal left, qreal top, qreal width, qreal height)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(QRectF(left, top, width, height));
    path.addRect(QRectF(left + lineWidth, top + lineWidth, width - 2 * lineWidth, height - 2 * lineWidth));
    fill(path);
}

void SchematicPainter::stroke(QPointF from, QPointF to, qreal width)
{
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.drawLine(from, to);
    painter_.setPen(Qt::NoPen);
}

void SchematicPainter::wire(QPointF from, QPointF to)
{
    if (from.x() != to.x() && from.y() != to.y())
        throw std::logic_error("wires run horizontally or vertically");
    const QRectF span = QRectF(from, to).normalized();
    painter_.fillRect(span.adjusted(-halfLine, -halfLine, halfLine, halfLine), Qt::black);
}

void SchematicPainter::junction(QPointF at)
{
    QPainterPath dot;
    dot.addEllipse(at, junctionDiameter / 2, junctionDiameter / 2);
    fill(dot);
}

SchematicPainter::Ends SchematicPainter::terminal(QPointF centre)
{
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

void SchematicPainter::ground(QPointF at)
{
    painter_.fillRect(QRectF(at.x() - groundLength / 2, at.y() - halfLine, groundLength, lineWidth), Qt::black);
}

SchematicPainter::Ends SchematicPainter::resistor(QPointF centre, Wire wire)
{
    // The odd length cannot be centred on a pixel edge; it starts half a pixel early.
    const qreal alongStart = std::floor(-resistorAlong / 2);
    const qreal alongEnd = alongStart + resistorAlong;
    // Both strokes rise from lower left to upper right, whatever the resistor's direction.
    const QPointF strokeHalf = QPointF(ratingStrokeLength, -ratingStrokeLength) / (2 * std::sqrt(2.0));
    const QPointF spacing = QPointF(ratingStrokeSpacing, ratingStrokeSpacing) / (2 * std::sqrt(2.0));
    for (const QPointF mid : {centre - spacing, centre + spacing})
        stroke(mid - strokeHalf, mid + strokeHalf, ratingStrokeWidth);
    if (wire == Wire::vertical) {
        outlineRect(centre.x() - resistorAcross / 2, centre.y() + alongStart, resistorAcross, resistorAlong);
        return {centre + QPointF(0, alongStart), centre + QPointF(0, alongEnd)};
    }
    outlineRect(centre.x() + alongStart, centre.y() - resistorAcross / 2, resistorAlong, resistorAcross);
    return {centre + QPointF(alongStart, 0), centre + QPointF(alongEnd, 0)};
}

SchematicPainter::Ends SchematicPainter::capacitor(QPointF centre, Wire wire)
{
    const qreal outer = plateGap / 2 + lineWidth;
    if (wire == Wire::vertical) {
        for (const qreal top : {-outer, plateGap / 2})
            painter_.fillRect(QRectF(centre.x() - plateLength / 2, centre.y() + top, plateLength, lineWidth), Qt::black);
        return {centre + QPointF(0, -outer), centre + QPointF(0, outer)};
    }
    for (const qreal left : {-outer, plateGap / 2})
        painter_.fillRect(QRectF(centre.x() + left, centre.y() - plateLength / 2, lineWidth, plateLength), Qt::black);
    return {centre + QPointF(-outer, 0), centre + QPointF(outer, 0)};
}

SchematicPainter::Ends SchematicPainter::crystal(QPointF centre)
{
    outlineRect(centre.x() - crystalWidth / 2, centre.y() - crystalHeight / 2, crystalWidth, crystalHeight);
    const qreal plateInner = crystalWidth / 2 + crystalClearance;
    const qreal plateOuter = plateInner + lineWidth;
    for (const qreal left : {-plateOuter, plateInner})
        painter_.fillRect(QRectF(centre.x() + left, centre.y() - crystalPlateLength / 2, lineWidth, crystalPlateLength),
                          Qt::black);
    return {centre + QPointF(-plateOuter, 0), centre + QPointF(plateOuter, 0)};
}

SchematicPainter::TransistorLeads SchematicPainter::transistor(QPointF centre)
{
    painter_.setPen(QPen(Qt::black, lineWidth));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(centre, transistorRadius, transistorRadius);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);

    painter_.fillRect(QRectF(centre.x() + baseBarFace - baseBarThickness, centre.y() - baseBarLength / 2,
                             baseBarThickness, baseBarLength),
                      Qt::black);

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
    const QPointF tip = emitterStart + unit * arrowTipFromBar;
    const QPointF back = tip + unit * arrowLength;
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({tip, back + normal * arrowHalfWidth, back - normal * arrowHalfWidth, tip}));
    arrow.closeSubpath();
    fill(arrow);

    // The leads start one line width inside the rim, so their squared ends close the ring.
    return {centre + QPointF(baseBarFace - baseBarThickness, 0), emitterRim + QPointF(0, halfLine),
            collectorRim - QPointF(0, halfLine)};
}

SchematicPainter::Ends SchematicPainter::openSwitch(QPointF centre)
{
    const QPointF upper = centre - QPointF(0, switchBreak / 2);
    const QPointF lower = centre + QPointF(0, switchBreak / 2);
    const QPointF tip = upper + QPointF(-bladeLean, bladeShortfall);
    QPen pen(Qt::black, lineWidth, Qt::SolidLine, Qt::RoundCap);
    painter_.setPen(pen);
    painter_.drawLine(lower, tip);
    painter_.setPen(Qt::NoPen);
    return {upper, lower};
}

qreal SchematicPainter::inkWidth(const QString& text) const
{
    return font_.outline(text).boundingRect().width();
}

void SchematicPainter::labelCentred(const QString& text, qreal centreX, qreal baseline)
{
    const QPainterPath path = font_.outline(text);
    const QRectF ink = path.boundingRect();
    // Whole-pixel offsets keep the glyphs' horizontal edges where the font puts them.
    const qreal dx = std::round(centreX - ink.center().x());
    fill(path.translated(dx, std::round(baseline)));
}

void SchematicPainter::labelAbove(const QString& text, qreal centreX, qreal inkBottom)
{
    labelCentred(text, centreX, inkBottom - font_.outline(text).boundingRect().bottom());
}

void SchematicPainter::labelRight(const QString& text, qreal left, qreal centreY)
{
    const QPainterPath path = font_.outline(text);
    const QRectF ink = path.boundingRect();
    const qreal dx = std::round(left - ink.left());
    fill(path.translated(dx, std::round(centreY + font_.capHeight() / 2)));
}

void SchematicPainter::labelLeft(const QString& text, qreal right, qreal centreY)
{
    const QPainterPath path = font_.outline(text);
    const QRectF ink = path.boundingRect();
    const qreal dx = std::round(right - ink.right());
    fill(path.translated(dx, std::round(centreY + font_.capHeight() / 2)));
}

void SchematicPainter::labelTurned(const QString& text, qreal baselineX, qreal centreY)
{
    const QPainterPath path = font_.outline(text);
    const QRectF ink = path.boundingRect();
    // A quarter turn counter-clockwise on the screen, whose y axis points down, takes a point
    // (x, y) of the upright text to (y, -x): the text then runs upward and its capitals stand
    // to the left of the baseline.
    const QTransform turn(0, -1, 1, 0, 0, 0);
    const qreal dy = std::round(centreY + ink.center().x());
    fill((path * turn).translated(std::round(baselineX), dy));
}
