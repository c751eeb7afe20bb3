#pragma once

#include <QtGlobal>

// The sizes of the schematic's symbols, in pixels. The painter draws them; the layout places
// the lettering beside them.
namespace symbol {

// Wires, symbol outlines and plates: two pixels, so that the picture, seen at its own size,
// does not look faint beside its bold lettering.
inline constexpr qreal lineWidth = 2.0;
inline constexpr qreal halfLine = lineWidth / 2;

// A junction dot about five pixels across.
inline constexpr qreal junctionDiameter = 5.0;

// A terminal: an open circle nine pixels across, its ring one and a half pixels wide.
inline constexpr qreal terminalDiameter = 9.0;
inline constexpr qreal terminalRing = 1.5;

// A ground bar about 31 pixels long and 2 thick; 32 keeps both of its ends on pixel edges
// when it is centred on a 2-pixel lead.
inline constexpr qreal groundLength = 32.0;

// A resistor: 16 across and 39 along its wire. The two strokes inside it (the mark of its
// power rating) are 7 pixels long, at 45 degrees, 4 pixels apart.
inline constexpr qreal resistorAcross = 16.0;
inline constexpr qreal resistorAlong = 39.0;
inline constexpr qreal ratingStrokeLength = 7.0;
inline constexpr qreal ratingStrokeSpacing = 4.0;
inline constexpr qreal ratingStrokeWidth = 1.5;

// A capacitor: plates 32 long, 2 thick, their middles 6 apart, which leaves a 4-pixel gap.
inline constexpr qreal plateLength = 32.0;
inline constexpr qreal plateGap = 6.0 - lineWidth;

// The crystal: a rectangle 9 wide and 32 high between two plates 24 long, 3 pixels clear of
// it on either side, so that the plates stand 15 pixels apart inside, 17 from middle to middle
// and 19 outside: about 16, with the 9-pixel rectangle centred on whole pixels.
inline constexpr qreal crystalWidth = 9.0;
inline constexpr qreal crystalHeight = 32.0;
inline constexpr qreal crystalPlateLength = 24.0;
inline constexpr qreal crystalClearance = 3.0;

// A transistor: a circle 46 across (ring 2 wide, so its middle line has radius 22). The base
// bar is 32 long and 3 thick, standing 6 pixels left of the centre with its right face; the
// emitter and collector diagonals leave it 7 pixels above and below the middle and reach the
// circle where the leads leave it, 12 pixels right of the centre.
inline constexpr qreal transistorRadius = 23.0 - halfLine;
inline constexpr qreal baseBarLength = 32.0;
inline constexpr qreal baseBarThickness = 3.0;
inline constexpr qreal baseBarFace = -6.0;
inline constexpr qreal diagonalStart = 7.0;
inline constexpr qreal leadOffset = 12.0;
// The emitter arrowhead: 9 long and 8 across, its tip 3 pixels out along the diagonal from the
// bar, so that it sits close to the base where the eye looks for it.
inline constexpr qreal arrowLength = 9.0;
inline constexpr qreal arrowHalfWidth = 4.0;
inline constexpr qreal arrowTipFromBar = 3.0;

// The switch: a 24-pixel break in the lead; the blade, hinged at the lower contact, leans 27
// degrees to the left and stops 4 pixels short of the height of the upper contact, its tip
// 10 pixels to the left of it.
inline constexpr qreal switchBreak = 24.0;
inline constexpr qreal bladeShortfall = 4.0;
inline constexpr qreal bladeLean = 10.0;

}  // namespace symbol
