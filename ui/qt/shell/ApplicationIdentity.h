#pragma once
// How the desktop knows the program. The values come from the build (ui/qt/shell/CMakeLists.txt, from the top CMakeLists.txt), which
// writes the same ones into the desktop entry.

#include <QString>

namespace ldfo {

// The application's title, "Ld & Fo": the caption of every error box, and the name under which
// the desktop entry lists the program on the taskbar and in the menu. Its "&" is an ordinary
// character: Qt never reads window titles for mnemonics, and the box shows its caption as is.
inline QString ApplicationTitle() { return QStringLiteral(LDFO_TITLE); }

// The application name: the class of the X11 window (WM_CLASS), which the desktop entry's
// StartupWMClass matches, so that the taskbar shows the entry's name and icon for the window.
inline QString ApplicationName() { return QStringLiteral(LDFO_APPLICATION_NAME); }

// The desktop entry's base name: the app id of the window under Wayland.
inline QString DesktopFileName() { return QStringLiteral(LDFO_DESKTOP_FILE_NAME); }

}  // namespace ldfo
