#pragma once
// Reporting an error that escaped an event handler: the user reads it in a box and the program
// goes on.

#include <QString>
#include <exception>

namespace ldfo {

// The box's text: the message, with a full stop added when it is not empty and its last
// character comes after "." (U+002E), by the rule of calc/ErrorBoxText.h that ldfo-batch's
// error column follows too.
QString ErrorBoxText(const QString& message);

// Shows the error in a box captioned "Ld & Fo" over the active window (over the main window
// when none is active), modal for the whole application, and returns when the user has
// dismissed it; that window is active again. EAbort shows nothing. After a processor fault the
// floating-point unit is reset first. A mouse grab is released before the box appears.
//
// Errors reported while a box is open (by something that runs inside the box's event loop) are
// shown one after the other once it is dismissed: each error gets exactly one box, never two
// boxes at a time, and none is lost.
void ReportError(std::exception_ptr error);

}  // namespace ldfo
