#pragma once

#include <QImage>

class LabelFont;

// The picture of the test oscillator that the window shows: the two-transistor circuit with
// the crystal ZQ, the switch K1 that shorts C1 for the first measurement, and the supply and
// output terminals, black on white with grey anti-aliased edges, as an 8-bit greyscale image
// of 431 x 277 pixels.
QImage drawSchematic(const LabelFont& font);

// The size of the picture: the window's picture control is 430 x 275 and cuts off one column
// and two rows, which stay white.
inline constexpr int schematicWidth = 431;
inline constexpr int schematicHeight = 277;
