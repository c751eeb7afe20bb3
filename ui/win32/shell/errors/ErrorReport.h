#pragma once
// The error box: an error that escaped a click handler, shown to the user, after which the
// program goes on.

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace ldfo::win32 {

// The box's text for an error's UTF-8 message: the message with the full stop the core's rule
// adds (calc/ErrorBoxText.h), in UTF-16.
std::wstring ErrorBoxText(std::string_view message);

// Shows `error` in a box owned by the application window and captioned with its title (read back
// from that window): the error icon and one OK button. The window holding the mouse capture is
// told to give it up first; every other visible, enabled top-level window of the thread is
// disabled while the box is open, and the window that was active is active again afterwards.
// An EAbort shows nothing. Returns when the user has dismissed the box.
void ReportError(HWND applicationWindow, const std::exception_ptr& error);

}  // namespace ldfo::win32
