#include "tests/win32/driver/Input.h"

#include "tests/win32/driver/Wait.h"

#include <cstdlib>
#include <vector>

namespace ldfo::driver {
namespace {

bool IsExtended(WORD key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

void Send(std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

void Press(WORD key, std::initializer_list<WORD> modifiers) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  for (auto m = modifiers.end(); m != modifiers.begin();) inputs.push_back(KeyInput(*--m, true));
  Send(inputs);
}

void PressDown(WORD key) {
  std::vector<INPUT> inputs{KeyInput(key, false)};
  Send(inputs);
}

void PressUp(WORD key) {
  std::vector<INPUT> inputs{KeyInput(key, true)};
  Send(inputs);
}

void Type(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    for (bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  if (!inputs.empty()) Send(inputs);
}

void ClickScreen(POINT point) {
  // Two clicks at one place within the double-click time are a double click, which a field
  // takes as "select the word", not as a click that gives it the focus. A click meant as a click
  // of its own waits until the system cannot take it as the second of two.
  static ULONGLONG lastClick = 0;
  static POINT lastPoint{-100, -100};
  if (std::abs(point.x - lastPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
      std::abs(point.y - lastPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK)) {
    const ULONGLONG after = lastClick + GetDoubleClickTime() + 1;
    while (GetTickCount64() <= after) Sleep(static_cast<DWORD>(after - GetTickCount64() + 1));
  }
  // Absolute positions are given on a scale of 0 to 65535 across the primary screen; the
  // middle of a pixel is aimed at, so that rounding lands on the pixel meant.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> inputs(3);
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((point.x * 65536LL + 32768) / width);
    input.mi.dy = static_cast<LONG>((point.y * 65536LL + 32768) / height);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  // The press and the release carry the place too: under Wine a late motion event of the X
  // server can put the pointer back where it was, and a press without a place of its own is
  // taken where the pointer is.
  inputs[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  // The pointer is moved first, and the button pressed only once the pointer is seen there: a
  // hand, too, reaches the place before it presses.
  SendInput(1, &inputs[0], sizeof(INPUT));
  WaitFor([&] {
    POINT now{};
    return GetCursorPos(&now) && now.x == point.x && now.y == point.y;
  });
  SendInput(2, &inputs[1], sizeof(INPUT));
  lastClick = GetTickCount64();
  lastPoint = point;
}

void ClickClient(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  ClickScreen(point);
}

}  // namespace ldfo::driver
