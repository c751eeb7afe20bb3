#pragma once

#include <QByteArray>

// The crystal icon as a scalable SVG drawing for the desktop's icon theme: the 32 x 32 design
// as black rectangles on a white square, so that it matches the bitmaps exactly at their sizes.
QByteArray crystalIconSvg();
