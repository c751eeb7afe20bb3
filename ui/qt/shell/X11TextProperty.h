#pragma once
// Window names in the encodings of the X11 conventions (ICCCM), for the legacy properties WM_NAME
// and WM_ICON_NAME that tools without UTF-8 support (xprop in a Latin-1 session, old pagers and
// window managers) read.
//
// Qt writes WM_NAME through Xlib in the encoding of the C library's locale. Where that locale is
// missing (LC_NUMERIC=ru_RU.UTF-8 on a machine that has not generated it makes the whole locale
// fall back to "C") the UTF-8 bytes go out typed as Latin-1 STRING and every reader shows
// mojibake. The encoding here does not depend on any locale.

#include <QByteArray>
#include <QString>

class QWindow;

namespace ldfo {

struct X11Text {
  QByteArray type;   // "STRING" or "COMPOUND_TEXT"
  QByteArray bytes;  // the property's value, without a terminating NUL
};

// STRING where every character is Latin-1 text (ICCCM allows STRING for nothing else);
// COMPOUND_TEXT otherwise: ASCII as is, the rest of Latin-1 and the Cyrillic of ISO 8859-5 in
// the right half after the escape that designates their set, and any other character in a UTF-8
// segment (ESC % G ... ESC % @), which Xlib's compound-text reader understands. A control
// character other than tab and newline, which neither encoding may carry, becomes "?".
X11Text IcccmText(const QString& text);

// Writes title as WM_NAME and iconName as WM_ICON_NAME of the window's X11 window, encoded as
// above. Does nothing off X11 or before the window has its native window.
void WriteLegacyWindowNames(const QWindow& window, const QString& title, const QString& iconName);

}  // namespace ldfo
