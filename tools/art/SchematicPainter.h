#pragma once

#include <QPointF>
#include <QString>

class LabelFont;
class QPainter;
class QPainterPath;

// The symbols of the circuit diagram, drawn black on white as the window's picture shows them:
// 2-pixel wires, junction dots, open terminals, ground bars, resistors, capacitors, the
// crystal, the transistors, the open switch and the lettering (sizes in SymbolGeometry.h).
//
// Coordinates are those of pixel edges: a wire drawn "at" x = 145 is centred on the edge
// between the pixel columns 144 and 145 and covers exactly those two, so straight wires and
// the outlines of the rectangular symbols come out with no grey fringe. Only round and slanted
// strokes and the letters carry anti-aliased grey edges.
class SchematicPainter {
 public:
  // The two points where the leads of a two-terminal symbol meet it: top and bottom for a
  // symbol in a vertical wire, left and right for one in a horizontal wire.
  struct Ends {
    QPointF first;
    QPointF second;
  };

  // Where the leads of a transistor meet it.
  struct TransistorLeads {
    QPointF base;       // the left face of the base bar, reached by a horizontal wire
    QPointF emitter;    // the top of the circle, left by a vertical wire going up
    QPointF collector;  // the bottom of the circle, left by a vertical wire going down
  };

  enum class Wire { vertical, horizontal };

  SchematicPainter(QPainter& painter, const LabelFont& font);

  // A straight horizontal or vertical wire between two points, ends squared off by half its
  // width so that two wires meeting at a corner close it without a notch.
  void wire(QPointF from, QPointF to);
  // A filled junction dot where three or four wires meet.
  void junction(QPointF at);
  // Where leads reach a terminal's rim: from the left, or from below.
  struct TerminalRim {
    QPointF left;
    QPointF below;
  };

  // An open terminal circle.
  TerminalRim terminal(QPointF centre);
  // A ground bar centred on the vertical lead that ends at its middle.
  void ground(QPointF at);

  Ends resistor(QPointF centre, Wire wire);
  Ends capacitor(QPointF centre, Wire wire);
  // The crystal in a horizontal wire: a rectangle between two plates.
  Ends crystal(QPointF centre);
  // A transistor with the emitter arrow pointing toward the base bar.
  TransistorLeads transistor(QPointF centre);
  // A switch in a vertical wire, shown open: first is the end of the upper lead (the fixed
  // contact), second the end of the lower lead, where the blade is hinged.
  Ends openSwitch(QPointF centre);

  // Horizontal lettering, the ink centred on x, standing on the baseline y.
  void labelCentred(const QString& text, qreal centreX, qreal baseline);
  // Horizontal lettering, the ink centred on x, standing on the nearest baseline that keeps
  // its lowest ink, the tail of a Q or a comma included, above y.
  void labelAbove(const QString& text, qreal centreX, qreal inkBottom);
  // Horizontal lettering whose ink starts at x, the capitals centred on y.
  void labelRight(const QString& text, qreal left, qreal centreY);
  // Horizontal lettering whose ink ends at x, the capitals centred on y.
  void labelLeft(const QString& text, qreal right, qreal centreY);
  // Lettering turned a quarter turn counter-clockwise (read from bottom to top), its baseline
  // on the vertical line x, the ink centred on y; the capitals stand to the left of x.
  void labelTurned(const QString& text, qreal baselineX, qreal centreY);

 private:
  void fill(const QPainterPath& path);
  void outlineRect(qreal left, qreal top, qreal width, qreal height);
  void stroke(QPointF from, QPointF to, qreal width);

  QPainter& painter_;
  const LabelFont& font_;
};
