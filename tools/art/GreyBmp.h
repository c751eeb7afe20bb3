#pragma once

#include <QByteArray>

class QImage;

// An 8-bit greyscale image as a Windows bitmap file: the 14-byte file header, the 40-byte
// information header, 256 palette entries with entry i = (i, i, i), and the rows stored
// bottom-up, each padded to a multiple of 4 bytes; uncompressed, 96 dots per inch.
QByteArray encodeGreyBmp(const QImage& image);
