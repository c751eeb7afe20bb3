#pragma once
// The main window as the driver sees it from outside: its controls found by their rectangles
// in the client area, their texts, selections and focus read back with the messages any
// program may send them.

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "tests/win32/driver/ExpectedForm.h"

namespace ldfo::driver {

class FormWindow {
 public:
  explicit FormWindow(HWND form);

  HWND Handle() const { return form_; }
  // Every control of the form was found at its place.
  bool Complete() const;
  // The control standing at the expected rectangle of `name`; nullptr if none does.
  HWND Control(std::string_view name) const;
  // Where a visible child of the window with this text stands in the client area, as
  // "left,top widthxheight": what a control not found at its rectangle looks like instead.
  std::string WhereIsText(std::string_view utf8) const;
  // The name of a control of the window; empty for anything else (no focus, another window).
  std::string_view NameOf(HWND control) const;

  // The control with the keyboard focus in the program's thread, by its name.
  std::string_view FocusName() const;
  HWND Focus() const;
  std::string Text(std::string_view name) const;  // UTF-8
  // EM_GETSEL of a field or the result box: {start, end}.
  std::pair<DWORD, DWORD> Selection(std::string_view name) const;
  // Whether the field's whole text, and only it, is selected.
  bool WholeTextSelected(std::string_view name) const;
  bool IsDefaultButton(std::string_view name) const;
  std::array<std::string, 6> FieldTexts() const;

  // The centre of a control, where a click aims.
  POINT CentreOnScreen(std::string_view name) const;
  void Click(std::string_view name) const;

 private:
  HWND form_;
  std::array<HWND, kExpectedControls.size()> controls_{};
};

}  // namespace ldfo::driver
