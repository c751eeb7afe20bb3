#pragma once
// The window's own pictures read straight from their bytes: the schematic, an 8-bit palette
// bitmap file, and the crystal icon, an icon file with one 4-bit image. Qt's image readers would
// give the same pixels, but their first use makes Qt scan its image-format plugins and load
// them, the icon reader among them (a plugin of its own, with the JPEG library in its wake); and
// a resource name without a suffix, such as MAINICON, makes Qt open its MIME database and
// compile that database's patterns to find out what the file is. At start-up that costs more
// than everything else the window adds to an empty Qt window.
//
// Both readers take only the layouts the program's pictures have and return a null image for
// anything else, so that the caller can hand such a file to Qt's readers instead. The image they
// return is opaque (Format_RGB32), the format Qt keeps a pixmap in on a true-colour screen.

#include <QByteArrayView>
#include <QImage>

namespace ldfo {

// A Windows bitmap file ("BM", 40-byte information header) of 1, 4 or 8 bits per pixel with its
// palette, uncompressed, rows stored bottom-up.
QImage ReadPaletteBitmap(QByteArrayView file);

// A Windows icon file holding one image of 1, 4 or 8 bits per pixel whose mask is empty: every
// pixel opaque. An icon with transparent pixels is left to Qt.
QImage ReadOpaqueIcon(QByteArrayView file);

}  // namespace ldfo
