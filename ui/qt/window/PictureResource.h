#pragma once
// The window's schematic and the crystal icon from the program's resources, read by
// PaletteBitmap.h where their layout allows and by Qt's image readers otherwise.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ldfo {

// The picture of the bitmap or icon file at the resource path (":/schematic.bmp"); a null
// pixmap when there is no such resource or it holds no picture Qt can read.
QPixmap ResourcePixmap(const QString& path);

// The picture as an icon, with every size the file holds; an icon that draws nothing where
// there is no picture.
QIcon ResourceIcon(const QString& path);

}  // namespace ldfo
