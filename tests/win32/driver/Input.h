#pragma once
// Real input, as a person's hands give it: SendInput puts the keys and the mouse into Windows'
// input stream, which hands them to the foreground window and the control with the focus (or
// the window under the mouse), exactly as the keyboard and the mouse would.

#include <windows.h>

#include <initializer_list>
#include <string_view>

namespace ldfo::driver {

// A key pressed and let go, with the modifiers (VK_SHIFT, VK_CONTROL, VK_MENU) held around it.
void Press(WORD key, std::initializer_list<WORD> modifiers = {});
void PressDown(WORD key);
void PressUp(WORD key);
// Typed as characters: each one reaches the focused control as the character itself, whatever
// the keyboard layout.
void Type(std::wstring_view text);
// A click of the left mouse button at a point of the screen, or of a window's client area.
void ClickScreen(POINT point);
void ClickClient(HWND window, int x, int y);

}  // namespace ldfo::driver
