#pragma once

#include <QByteArray>

class QImage;

// A black-and-white image as a Windows icon file with one 16-colour image: the icon
// directory, a 40-byte bitmap header of twice the height (colour bitmap over mask), the
// standard 16-colour palette, the 4-bit colour bitmap bottom-up and an all-zero mask, which
// makes every pixel opaque, the white background included.
QByteArray encodeIcon16(const QImage& blackAndWhite);
