#pragma once

#include <QImage>
#include <QRect>
#include <vector>

// The program's icon: the crystal symbol, a rectangle between two plates with a lead on either
// side, black on an opaque white square. It is designed on a 32 x 32 grid and redrawn at other
// sizes with every stroke an equal whole number of pixels, so that small sizes stay crisp.

// The black strokes of the icon at a size, as pixel rectangles: the four sides of the
// rectangle, the two plates and the two leads.
std::vector<QRect> crystalIconStrokes(int size);

// The icon as an 8-bit greyscale image holding only black (0) and white (255).
QImage crystalIcon(int size);

// The size the design is made for, the one of the window icon.
inline constexpr int crystalIconDesignSize = 32;
