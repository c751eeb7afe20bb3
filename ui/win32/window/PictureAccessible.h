#pragma once
// What a screen reader learns of the schematic: Windows' own accessible object for the picture's
// control, which names it by the control's text, with the role of a graphic and the circuit's
// description added.

#include <windows.h>

#include <string>

namespace ldfo::win32 {

// The answer to WM_GETOBJECT for the picture's control `picture`: the object for OBJID_CLIENT,
// or 0 for any other object, which Windows then makes itself.
LRESULT AnswerPictureObject(HWND picture, WPARAM flags, LPARAM objectId,
                            const std::wstring& description);

}  // namespace ldfo::win32
