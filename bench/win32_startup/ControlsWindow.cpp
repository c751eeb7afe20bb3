// A second floor of the start-up measurement: the window of the first floor (MinimalWindow.cpp)
// with, instead of its one label, the controls of ldfo.exe's window, made from the same table
// (ui/form/FormControls.h) with the same window classes, styles, rectangles, texts and fonts, in
// the plainest way: no icon, no owner window, no schematic drawn in the picture, no keyboard
// rules, no label sized to its text. Built with ldfo.exe's manifest. What it costs beyond the
// first floor is what Windows spends on the controls themselves (making them, then drawing them
// when the window shows); what ldfo.exe costs beyond it is its own work.

#include <windows.h>

#include <string>

#include "ui/form/FormControls.h"

namespace {

using ldfo::form::ControlKind;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring Wide(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return wide;
}

HFONT MakeFont(int pixels) {
  return CreateFontW(-pixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Arial");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"StartupFloor";
  RegisterClassExW(&windowClass);
  HWND window = CreateWindowExW(0, L"StartupFloor", L"Floor", WS_OVERLAPPED | WS_CAPTION |
                                WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                CW_USEDEFAULT, 454, 437, nullptr, nullptr, instance, nullptr);
  const HFONT fonts[2] = {MakeFont(15), MakeFont(13)};
  for (const ldfo::form::Control& row : ldfo::form::kControls) {
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    const wchar_t* className = L"STATIC";
    std::wstring text = Wide(row.text);
    switch (row.kind) {
      case ControlKind::Label:
        style |= SS_LEFT | SS_NOPREFIX;
        break;
      case ControlKind::InputField:
        className = L"EDIT";
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::ResultBox:
        className = L"EDIT";
        style |= WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_CENTER;
        exStyle = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::Picture:
        style |= SS_OWNERDRAW;
        text = Wide(row.accessibleName);
        break;
      case ControlKind::Button:
        className = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_NOTIFY;
        break;
    }
    HWND control = CreateWindowExW(exStyle, className, text.c_str(), style, row.rect.left,
                                   row.rect.top, row.rect.width, row.rect.height, window, nullptr,
                                   instance, nullptr);
    if (row.fontPixels != 0)
      SendMessageW(control, WM_SETFONT,
                   reinterpret_cast<WPARAM>(fonts[row.fontPixels == 13 ? 1 : 0]), FALSE);
  }
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  for (HFONT font : fonts) DeleteObject(font);
  return static_cast<int>(message.wParam);
}
