#pragma once
// How the desktop knows the program.

#include <QString>

namespace ldfo {

// The application's title: the caption of every error box, and the name under which the
// desktop entry lists the program on the taskbar and in the menu. Its "&" is an ordinary
// character: Qt never reads window titles for mnemonics, and the box shows the caption as is.
inline QString ApplicationTitle() { return QStringLiteral("Ld & Fo"); }

// The application name: the class of the X11 window (WM_CLASS), which the desktop entry's
// StartupWMClass matches, so that the taskbar shows the entry's name and icon for the window.
inline QString ApplicationName() { return QStringLiteral("ldfo"); }

// The desktop entry's base name, ldfo.desktop: the app id of the window under Wayland.
inline QString DesktopFileName() { return QStringLiteral("ldfo"); }

}  // namespace ldfo
