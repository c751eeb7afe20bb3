#include "CrystalIcon.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The design on the 32 x 32 grid, as edges between grid pixels (a range a..b of pixels has
// the edges a and b + 1): the rectangle covers the pixels x 11..19, y 2..29 with 2-pixel
// strokes; the plates x 7..8 and 22..23, y 6..25; the leads y 15..16, x 1..8 and 22..30.
constexpr int strokeDesign = 2;
constexpr int bodyLeft = 11, bodyRight = 20, bodyTop = 2, bodyBottom = 30;
// The plates are given by their faces toward the rectangle; their width is the stroke's.
constexpr int leftPlateInner = 9, rightPlateInner = 22;
constexpr int plateTop = 6, plateBottom = 26;
constexpr int leadTop = 15;
constexpr int leftLeadStart = 1, rightLeadEnd = 31;

// Below half the design size the 2-pixel gaps beside the plates would close up.
constexpr int smallestSize = crystalIconDesignSize / 2;

QRect edges(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace

std::vector<QRect> crystalIconStrokes(int size) {
  if (size < smallestSize)
    throw std::invalid_argument("the crystal icon needs at least 16 pixels to keep its gaps");
  const double scale = static_cast<double>(size) / crystalIconDesignSize;
  // An edge of the design moves to the nearest pixel edge of the new size.
  const auto edge = [scale](int designEdge) {
    return static_cast<int>(std::floor(designEdge * scale + 0.5));
  };
  // Every stroke keeps one width, at least a pixel; each grows from the edge it is anchored
  // to: the outside of the rectangle, the faces of the plates toward it, the top of the leads.
  const int stroke = std::max(1, edge(strokeDesign));

  const int left = edge(bodyLeft), right = edge(bodyRight), top = edge(bodyTop),
            bottom = edge(bodyBottom);
  const int plateUp = edge(plateTop), plateDown = edge(plateBottom);
  const int leftPlate = edge(leftPlateInner), rightPlate = edge(rightPlateInner);
  const int lead = edge(leadTop);
  return {
      edges(left, top, right, top + stroke),
      edges(left, top + stroke, left + stroke, bottom - stroke),
      edges(right - stroke, top + stroke, right, bottom - stroke),
      edges(left, bottom - stroke, right, bottom),
      edges(leftPlate - stroke, plateUp, leftPlate, plateDown),
      edges(rightPlate, plateUp, rightPlate + stroke, plateDown),
      edges(edge(leftLeadStart), lead, leftPlate - stroke, lead + stroke),
      edges(rightPlate + stroke, lead, edge(rightLeadEnd), lead + stroke),
  };
}

QImage crystalIcon(int size) {
  QImage image(size, size, QImage::Format_Grayscale8);
  image.fill(255);
  QPainter painter(&image);
  // Whole-pixel rectangles, no anti-aliasing: the icon is pure black and white.
  for (const QRect& stroke : crystalIconStrokes(size)) painter.fillRect(stroke, Qt::black);
  return image;
}
