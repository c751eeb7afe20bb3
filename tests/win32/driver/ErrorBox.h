#pragma once
// A message box of the program as a user sees it: its caption, its text, its buttons and its
// icon, and which window owns it.

#include <windows.h>

#include <string>
#include <vector>

namespace ldfo::driver {

struct ErrorBox {
  HWND window = nullptr;
  std::string caption;               // UTF-8
  std::string text;                  // UTF-8: the static text of the box
  std::vector<std::string> buttons;  // the buttons' texts, in the box's order
  bool hasIcon = false;              // a static showing an icon
  HWND owner = nullptr;
};

ErrorBox ReadErrorBox(HWND box);

// Where the OK button of a box is on the screen.
POINT OkButtonCentre(HWND box);

}  // namespace ldfo::driver
