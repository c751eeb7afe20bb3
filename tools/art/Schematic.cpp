#include "Schematic.h"

#include <QPainter>
#include <QPointF>
#include <QString>

#include "SchematicPainter.h"
#include "SymbolGeometry.h"

namespace {

using Wire = SchematicPainter::Wire;

// A place of the layout, named like the pixels its wires cover: a 2-pixel wire "at x 144"
// covers the columns 144 and 145, so its middle line, where the painter puts it, lies on the
// pixel edge one further on.
qreal middleOf(int firstPixel) { return firstPixel + 1.0; }

QPointF at(int x, int y) { return {middleOf(x), middleOf(y)}; }

// The rows and columns the circuit is laid out on.
constexpr int railY = 31;           // the supply rail along the top, with R5 in it
constexpr int upperRowY = 70;       // R1, R3, C4, R4 and the grounded supply terminal
constexpr int couplingY = 127;      // C2, C5 and the output terminal
constexpr int emitterLinkY = 145;   // from VT1's emitter to C3 and VT2's base, below C2's wire
constexpr int baseY = 186;          // the transistors' bases and the crystal branch
constexpr int lowerRowY = 224;      // R2, C1 and C3
constexpr int switchY = 226;        // K1
constexpr int groundY = 262;        // the ground bars along the bottom
constexpr int c4GroundY = 109;      // C4's own ground bar, under it
constexpr int supplyGroundY = 89;   // the grounded terminal below the supply terminal
constexpr int outputGroundY = 186;  // the grounded terminal below the output terminal

// K1's lead stands right of the middle of the symbol (25), as the blade leans out to the left.
constexpr int switchX = 29;
constexpr int c1X = 67;
constexpr int baseNetX = 144;  // R1 over R2, the wire of VT1's base
constexpr int c2X = 175;
constexpr int vt1X = 190;
constexpr int vt1EmitterX = 202;  // R3 over VT1, VT1's emitter and collector leads
constexpr int c3c4X = 240;        // C4 over C3
// VT2 one column left of 287 so that its emitter lead, 12 right of its middle like VT1's, lines
// up with R4.
constexpr int vt2X = 286;
constexpr int vt2EmitterX = 298;  // R4 over VT2, VT2's emitter and collector leads
constexpr int r5c5X = 337;
// All four terminals in one column; the supply terminal's 376 joins the others' 377.
constexpr int terminalX = 377;
constexpr int supplyTerminalY = railY;
constexpr int supplyGroundTerminalY = upperRowY;
constexpr int outputTerminalY = couplingY;
constexpr int outputGroundTerminalY = 166;

// The crystal stands on the base row with its middle on the middle of pixel column 106, so
// that its 9-pixel rectangle is centred without a grey fringe.
constexpr qreal crystalMiddleX = 106.5;

// Lettering keeps 3 pixels clear of the symbol it names, which also keeps "R5-100" above R5
// inside the picture's top margin of 10 rows. A turned label left of its symbol faces it with
// its baseline, below which commas hang two pixels: it stands a pixel further off.
constexpr qreal labelGap = 3.0;
constexpr qreal baselineGap = labelGap + 1;
constexpr qreal r3LabelRise = 4.0;
// Where the symbols' edges are, from their middles.
constexpr qreal halfLine = symbol::halfLine;
constexpr qreal halfResistor = symbol::resistorAcross / 2;
constexpr qreal halfPlate = symbol::plateLength / 2;
constexpr qreal halfCrystal = symbol::crystalHeight / 2;
constexpr qreal terminalRim = symbol::terminalDiameter / 2;
constexpr qreal transistorRim = symbol::transistorRadius + symbol::halfLine;
// The capitals are 10 pixels high, as LabelFont sizes them; the two lines of the note stand 15
// apart, a line and a half.
constexpr qreal capitals = 10.0;
constexpr qreal noteLineSpacing = 15.0;
// The note on the transistors' type stands at the lower right, centred on (347, 243).
constexpr int noteX = 347;
constexpr int noteY = 243;

// A junction dot for each point where three or four wires meet; corners carry none.
void dots(SchematicPainter& p) {
  for (const QPointF point :
       {at(vt1EmitterX, railY), at(c3c4X, railY), at(vt2EmitterX, railY), at(baseNetX, couplingY),
        at(baseNetX, baseY), at(vt1EmitterX, couplingY), at(vt1EmitterX, emitterLinkY),
        at(c3c4X, baseY), at(vt2EmitterX, couplingY), at(c1X, baseY)})
    p.junction(point);
}

// A vertical lead from a symbol down to a ground bar of its own.
void grounded(SchematicPainter& p, QPointF from, int barY) {
  const QPointF bar(from.x(), middleOf(barY));
  p.wire(from, bar);
  p.ground(bar);
}

void supply(SchematicPainter& p) {
  const QPointF r5Middle = at(r5c5X, railY);
  const auto r5 = p.resistor(r5Middle, Wire::horizontal);
  // The rail turns down into R1's wire at its left end: a corner, not a junction.
  p.wire(at(baseNetX, railY), r5.first);
  p.labelAbove(QStringLiteral("R5-100"), r5Middle.x(), r5Middle.y() - halfResistor - labelGap);

  const QPointF plus = at(terminalX, supplyTerminalY);
  const auto supplyRim = p.terminal(plus);
  p.wire(r5.second, supplyRim.left);
  p.labelRight(QStringLiteral("+12V"), plus.x() + terminalRim + labelGap, plus.y());

  grounded(p, p.terminal(at(terminalX, supplyGroundTerminalY)).below, supplyGroundY);
}

void firstStage(SchematicPainter& p) {
  const QPointF r1Middle = at(baseNetX, upperRowY);
  const QPointF r2Middle = at(baseNetX, lowerRowY);
  const auto r1 = p.resistor(r1Middle, Wire::vertical);
  const auto r2 = p.resistor(r2Middle, Wire::vertical);
  p.wire(at(baseNetX, railY), r1.first);
  p.wire(r1.second, r2.first);
  grounded(p, r2.second, groundY);
  p.labelTurned(QStringLiteral("R1-100к"), r1Middle.x() - halfResistor - baselineGap, r1Middle.y());
  p.labelTurned(QStringLiteral("R2-100к"), r2Middle.x() - halfResistor - baselineGap, r2Middle.y());

  const QPointF c2Middle = at(c2X, couplingY);
  const auto c2 = p.capacitor(c2Middle, Wire::horizontal);
  p.wire(at(baseNetX, couplingY), c2.first);
  p.wire(c2.second, at(vt1EmitterX, couplingY));
  // Centred between the two wires beside it rather than on C2, which sits two pixels right of
  // the middle, so that the label keeps clear of both.
  p.labelAbove(QStringLiteral("C2-360"), (middleOf(baseNetX) + middleOf(vt1EmitterX)) / 2,
               c2Middle.y() - halfPlate - labelGap);

  const QPointF r3Middle = at(vt1EmitterX, upperRowY);
  const auto r3 = p.resistor(r3Middle, Wire::vertical);
  p.wire(at(vt1EmitterX, railY), r3.first);
  // R3's label ends right above C2's; raised by a third of a line it keeps clear of it.
  p.labelTurned(QStringLiteral("R3-5,1к"), r3Middle.x() - halfResistor - baselineGap,
                r3Middle.y() - r3LabelRise);

  const QPointF vt1Middle = at(vt1X, baseY);
  const auto vt1 = p.transistor(vt1Middle);
  p.wire(at(baseNetX, baseY), vt1.base);
  p.wire(r3.second, vt1.emitter);
  grounded(p, vt1.collector, groundY);
  p.labelLeft(QStringLiteral("VT1"), vt1Middle.x() - transistorRim / 2,
              vt1Middle.y() - transistorRim - capitals / 2);
}

void secondStage(SchematicPainter& p) {
  const QPointF c4Middle = at(c3c4X, upperRowY);
  const auto c4 = p.capacitor(c4Middle, Wire::vertical);
  p.wire(at(c3c4X, railY), c4.first);
  grounded(p, c4.second, c4GroundY);
  // Read from bottom to top, the capitals of a turned label stand to the left of its
  // baseline; to the right of C4 the baseline lies a line of capitals further out.
  p.labelTurned(QStringLiteral("C4-0,047"), c4Middle.x() + halfPlate + labelGap + capitals,
                c4Middle.y());

  const QPointF c3Middle = at(c3c4X, lowerRowY);
  const auto c3 = p.capacitor(c3Middle, Wire::vertical);
  p.wire(at(vt1EmitterX, emitterLinkY), at(c3c4X, emitterLinkY));
  p.wire(at(c3c4X, emitterLinkY), c3.first);
  grounded(p, c3.second, groundY);
  p.labelTurned(QStringLiteral("C3-220"), c3Middle.x() - halfPlate - baselineGap, c3Middle.y());

  const QPointF r4Middle = at(vt2EmitterX, upperRowY);
  const auto r4 = p.resistor(r4Middle, Wire::vertical);
  p.wire(at(vt2EmitterX, railY), r4.first);
  // R4's label has no comma and faces C4's across the 34 pixels between C4's plates and R4:
  // at the ordinary 3 pixels from both symbols the two stay 6 apart.
  p.labelTurned(QStringLiteral("R4-1к"), r4Middle.x() - halfResistor - labelGap, r4Middle.y());

  const QPointF vt2Middle = at(vt2X, baseY);
  const auto vt2 = p.transistor(vt2Middle);
  p.wire(at(c3c4X, baseY), vt2.base);
  p.wire(r4.second, vt2.emitter);
  grounded(p, vt2.collector, groundY);
  p.labelLeft(QStringLiteral("VT2"), vt2Middle.x() - transistorRim / 2,
              vt2Middle.y() - transistorRim - capitals / 2);
}

void output(SchematicPainter& p) {
  const QPointF c5Middle = at(r5c5X, couplingY);
  const auto c5 = p.capacitor(c5Middle, Wire::horizontal);
  p.wire(at(vt2EmitterX, couplingY), c5.first);
  p.labelAbove(QStringLiteral("C5-0,01"), c5Middle.x(), c5Middle.y() - halfPlate - labelGap);

  const QPointF out = at(terminalX, outputTerminalY);
  p.wire(c5.second, p.terminal(out).left);
  p.labelCentred(QStringLiteral("Uвых"), out.x(), out.y() + terminalRim + labelGap + capitals);

  grounded(p, p.terminal(at(terminalX, outputGroundTerminalY)).below, outputGroundY);
}

void crystalBranch(SchematicPainter& p) {
  const QPointF zqMiddle(crystalMiddleX, middleOf(baseY));
  const auto zq = p.crystal(zqMiddle);
  p.wire(zq.second, at(baseNetX, baseY));
  // The crystal's foot runs left past C1 and turns down into K1's lead.
  p.wire(zq.first, at(switchX, baseY));
  p.labelAbove(QStringLiteral("ZQ"), zqMiddle.x(), zqMiddle.y() - halfCrystal - labelGap);

  const QPointF c1Middle = at(c1X, lowerRowY);
  const auto c1 = p.capacitor(c1Middle, Wire::vertical);
  p.wire(at(c1X, baseY), c1.first);
  grounded(p, c1.second, groundY);
  p.labelTurned(QStringLiteral("C1-22"), c1Middle.x() - halfPlate - baselineGap, c1Middle.y());

  const QPointF k1Middle = at(switchX, switchY);
  const auto k1 = p.openSwitch(k1Middle);
  p.wire(at(switchX, baseY), k1.first);
  grounded(p, k1.second, groundY);
  // The blade leans out to the left, so the name stands above its tip, beside the upper lead,
  // its baseline level with the fixed contact.
  p.labelLeft(QStringLiteral("K1"), k1Middle.x() - halfLine - labelGap,
              k1.first.y() - capitals / 2);
}

void note(SchematicPainter& p) {
  const QPointF noteMiddle = at(noteX, noteY);
  const qreal firstBaseline = noteMiddle.y() - noteLineSpacing / 2 + capitals / 2;
  p.labelCentred(QStringLiteral("VT1, VT2-"), noteMiddle.x(), firstBaseline);
  p.labelCentred(QStringLiteral("-КТ326А"), noteMiddle.x(), firstBaseline + noteLineSpacing);
}

}  // namespace

QImage drawSchematic(const LabelFont& font) {
  QImage image(schematicWidth, schematicHeight, QImage::Format_Grayscale8);
  image.fill(255);
  QPainter painter(&image);
  SchematicPainter p(painter, font);
  supply(p);
  firstStage(p);
  secondStage(p);
  output(p);
  crystalBranch(p);
  note(p);
  dots(p);
  painter.end();
  return image;
}
