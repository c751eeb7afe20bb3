/*
 * Reads a message box of another process by walking its child windows. One callback sorts the
 * visible children into buttons, text and icon and notes the first button, which serves both the
 * full reading and the search for the place to click.
 */
#include "tests/win32/driver/ErrorBox.h"

#include "tests/win32/driver/LdfoProcess.h"
#include "tests/win32/driver/Text.h"

namespace ldfo::driver {

namespace {

struct Reading {
  ErrorBox* box;
  HWND ok;
};

BOOL CALLBACK ReadChild(HWND child, LPARAM lParam) {
  auto* reading = reinterpret_cast<Reading*>(lParam);
  if (!IsWindowVisible(child)) return TRUE;
  const std::wstring kind = ClassName(child);
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if (_wcsicmp(kind.c_str(), L"Button") == 0) {
    reading->box->buttons.push_back(Narrow(WindowText(child)));
    if (!reading->ok) reading->ok = child;
  } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
    // The type is only part of the style bits, hence the mask. Statics without text are passed
    // over so that they cannot blank a text already read.
    if ((style & SS_TYPEMASK) == SS_ICON)
      reading->box->hasIcon = true;
    else if (const std::wstring text = WindowText(child); !text.empty())
      reading->box->text = Narrow(text);
  }
  return TRUE;
}

}  // namespace

ErrorBox ReadErrorBox(HWND window) {
  ErrorBox box;
  box.window = window;
  // Given no window, EnumChildWindows would go through the top-level windows of the desktop
  // instead.
  if (!window) return box;
  box.caption = Narrow(WindowText(window));
  box.owner = GetWindow(window, GW_OWNER);
  Reading reading{&box, nullptr};
  EnumChildWindows(window, ReadChild, reinterpret_cast<LPARAM>(&reading));
  return box;
}

// Takes the first visible button, whatever its text; with none the rectangle stays zero and the
// point is (0, 0).
POINT OkButtonCentre(HWND box) {
  ErrorBox ignored;
  Reading reading{&ignored, nullptr};
  EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(&reading));
  RECT rect{};
  if (reading.ok) GetWindowRect(reading.ok, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace ldfo::driver
