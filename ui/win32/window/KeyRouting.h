#pragma once
// What a key pressed in the main window does, decided before the control with the focus sees
// it. Windows' own dialog navigation is not used: its Enter and Esc would press a default or a
// cancel button, which this window does not have. Plain functions, so that every rule can be
// tested without a window.

#include <cstddef>

namespace ldfo::win32 {

// The kind of control that has the focus.
enum class FocusKind {
  Button,
  InputField,
  ResultBox,
  Other,  // the window itself, or nothing of it
};

// The modifier keys held with the key.
struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

enum class KeyRoute {
  PassOn,         // the control (or the system) handles the key as usual
  Swallow,        // nothing happens: no control sees the key, and no character is made of it
  FocusNext,      // the focus moves to the next control in the tab order, wrapping around
  FocusPrevious,  // ... to the previous one
  ClickFocused,   // the focused button is clicked
};

// The virtual keys the rules name (the values of Windows' VK_ constants).
inline constexpr unsigned kKeyTab = 0x09;
inline constexpr unsigned kKeyReturn = 0x0D;
inline constexpr unsigned kKeyEscape = 0x1B;
inline constexpr unsigned kKeyLeft = 0x25;
inline constexpr unsigned kKeyUp = 0x26;
inline constexpr unsigned kKeyRight = 0x27;
inline constexpr unsigned kKeyDown = 0x28;

// For a key going down without Alt (Windows' WM_KEYDOWN). Keys held with Alt reach the system
// (WM_SYSKEYDOWN: the window menu, Alt+F4) and are not routed here.
//   Tab, Shift+Tab      next, previous control; with Ctrl nothing
//   arrows on a button  Right and Down next, Left and Up previous; elsewhere they move the caret
//   Enter               clicks a focused button when neither Shift nor Ctrl is held; else nothing
//   Esc                 nothing
// Space is left to the button, which clicks when it is released.
KeyRoute RouteKeyDown(FocusKind focus, unsigned virtualKey, Modifiers modifiers);

// The index after (forward) or before `index` in a cycle of `count` places.
std::size_t CycleNeighbour(std::size_t index, std::size_t count, bool forward);

}  // namespace ldfo::win32
