#pragma once
// The main window, Form1 of class TForm1: the six fields with their captions, the result box,
// the schematic and the two buttons, built from the form's one table (ui/form/FormControls.h)
// on plain Win32 controls.

#include <windows.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "ui/form/FormControls.h"
#include "ui/win32/window/FormHost.h"
#include "ui/win32/window/KeyRouting.h"

namespace ldfo::win32 {

class TForm1 {
 public:
  // Creates the window, owned by `owner` (the application window, which carries the taskbar
  // entry), and shows it centred on the primary screen with the focus in Edit1.
  TForm1(HINSTANCE instance, HWND owner, FormHost& host);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return window_; }
  // The control of the form's table with this name; nullptr for a name it does not hold.
  HWND Control(std::string_view name) const;

  // The keyboard rules of the window, applied to a message before it is translated and
  // dispatched. True when the message has been dealt with here and must go no further.
  bool PreTranslateMessage(const MSG& message);

  // The click handlers: Exit and Calculate.
  void Button1Click();
  void Button2Click();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls(HINSTANCE instance);
  void PlaceOnScreen();
  void OnCommand(int id, int code, HWND control);
  void OnControlFocused(std::size_t index);
  void MarkDefaultButton(std::size_t focused);
  void MoveFocus(bool forward);
  LRESULT ControlColours(HDC dc, HWND control);
  void DrawSchematic(const DRAWITEMSTRUCT& item) const;
  FocusKind KindOfFocus() const;
  std::size_t IndexOf(HWND control) const;

  template <typename Handler>
  void RunHandler(Handler handler);

  FormHost& host_;
  HWND window_ = nullptr;
  std::array<HWND, form::kControls.size()> controls_{};
  std::array<HWND, form::kTabStopCount> tabOrder_{};
  HFONT fonts_[2] = {};  // the 15- and the 13-pixel font
  HBITMAP schematic_ = nullptr;
  WNDPROC editProc_ = nullptr;
  WNDPROC staticProc_ = nullptr;
  // The control that last had the focus: where it goes back when the window is active again.
  std::size_t activeControl_ = form::kControls.size();
  // While a field handles a press of the left mouse button: the focus it takes then comes from
  // the click, which places the caret, and the field's text is not selected.
  bool leftClick_ = false;
};

// The main window, while it exists; the Exit command closes this one, whatever sent the click.
extern TForm1* Form1;

}  // namespace ldfo::win32
