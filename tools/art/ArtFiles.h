#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class LabelFont;

// Every picture file the program ships, with its path below resources/ and its bytes exactly
// as they are committed: the schematic bitmap, the window icon, the icon theme's bitmaps at
// each size the desktop looks for, and the scalable icon.
struct ArtFile {
  QString path;
  QByteArray bytes;
};

std::vector<ArtFile> drawArtFiles(const LabelFont& font);

// The sizes of the icon theme's bitmaps (resources/icons/hicolor/<N>x<N>/apps/ldfo.png).
inline constexpr int hicolorIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString hicolorIconPath(int size);
