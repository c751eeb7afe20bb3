#pragma once
// The window as it stands on the screen, frame and title bar included, saved as a BMP file.

#include <windows.h>

#include <string>

namespace ldfo::driver {

bool SaveWindowPicture(HWND window, const std::wstring& path);

}  // namespace ldfo::driver
