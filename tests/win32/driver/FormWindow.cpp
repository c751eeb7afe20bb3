/*
 * Finds the main window's controls from outside the process by matching their places to the
 * expected form, then answers questions about them by name. The matching happens once, on
 * construction, and the handles found then serve the later queries for text, selection, focus and
 * style. Clicks and the search for a text do not use these handles: clicks go by the expected
 * rectangles, the search by the window's present children.
 */
#include "tests/win32/driver/FormWindow.h"

#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/LdfoProcess.h"
#include "tests/win32/driver/Text.h"

namespace ldfo::driver {

namespace {

struct Children {
  HWND form;
  std::array<HWND, kExpectedControls.size()>* controls;
};

// EnumChildWindows also visits children of children, so those whose parent is not the form are
// skipped. A control that is off by a pixel matches no entry, and its slot stays unfilled.
BOOL CALLBACK Place(HWND child, LPARAM lParam) {
  auto* children = reinterpret_cast<Children*>(lParam);
  // WS_VISIBLE of the control itself: the window as a whole may be hidden yet (minimized).
  if (GetParent(child) != children->form || !(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
    return TRUE;
  RECT rect;
  GetWindowRect(child, &rect);
  // The rectangle is converted as two points, from screen to client coordinates, in which the
  // expected places are given.
  MapWindowPoints(HWND_DESKTOP, children->form, reinterpret_cast<POINT*>(&rect), 2);
  for (std::size_t i = 0; i < kExpectedControls.size(); ++i) {
    const ExpectedControl& expected = kExpectedControls[i];
    // A label sizes itself to its text in the font the system gives for Arial, so only its
    // corner is fixed; every other control has its whole rectangle.
    const bool sized = expected.kind == Kind::Label || (rect.right - rect.left == expected.width &&
                                                        rect.bottom - rect.top == expected.height);
    if (rect.left == expected.left && rect.top == expected.top && sized)
      (*children->controls)[i] = child;
  }
  return TRUE;
}

}  // namespace

FormWindow::FormWindow(HWND form) : form_(form) {
  Children children{form, &controls_};
  if (form) EnumChildWindows(form, Place, reinterpret_cast<LPARAM>(&children));
}

bool FormWindow::Complete() const {
  for (HWND control : controls_)
    if (!control) return false;
  return true;
}

HWND FormWindow::Control(std::string_view name) const {
  for (std::size_t i = 0; i < kExpectedControls.size(); ++i)
    if (kExpectedControls[i].name == name) return controls_[i];
  return nullptr;
}

// Looks for a text wherever it stands, so a misplaced control can be reported with its real place,
// as in "68,0 50x26". Of several matches the last one counts; no match gives an empty string.
std::string FormWindow::WhereIsText(std::string_view utf8) const {
  std::string where;
  for (HWND child = GetWindow(form_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || Narrow(WindowText(child)) != utf8) continue;
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, form_, reinterpret_cast<POINT*>(&rect), 2);
    where = std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
            std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
  }
  return where;
}

std::string_view FormWindow::NameOf(HWND control) const {
  // Without this a null handle would match the first control that was not found and return its
  // name.
  if (!control) return {};
  for (std::size_t i = 0; i < kExpectedControls.size(); ++i)
    if (controls_[i] == control) return kExpectedControls[i].name;
  return {};
}

HWND FormWindow::Focus() const {
  // GetFocus sees only the caller's own thread, so the focus is asked of the thread that owns the
  // form. The call fails unless cbSize is set.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(form_, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

std::string_view FormWindow::FocusName() const { return NameOf(Focus()); }

std::string FormWindow::Text(std::string_view name) const {
  HWND control = Control(name);
  return control ? Narrow(WindowText(control)) : std::string{};
}

std::pair<DWORD, DWORD> FormWindow::Selection(std::string_view name) const {
  HWND control = Control(name);
  // A pair no real selection gives, since the two halves below are 16 bits each.
  if (!control) return {~0u, ~0u};
  // With no pointers given, the selection comes back in the result, which crosses processes.
  const LRESULT both = SendMessageW(control, EM_GETSEL, 0, 0);
  return {LOWORD(both), HIWORD(both)};
}

bool FormWindow::WholeTextSelected(std::string_view name) const {
  HWND control = Control(name);
  if (!control) return false;
  const auto [start, end] = Selection(name);
  // An empty control counts as wholly selected: start, end and length are all 0.
  return start == 0 && end == static_cast<DWORD>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
}

bool FormWindow::IsDefaultButton(std::string_view name) const {
  HWND control = Control(name);
  return control && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

std::array<std::string, 6> FormWindow::FieldTexts() const {
  std::array<std::string, 6> texts;
  for (std::size_t i = 0; i < kFields.size(); ++i) texts[i] = Text(kFields[i]);
  return texts;
}

// Computed from the expected rectangle, not the real one: Button2 gives 320 + 57 / 2 = 348 and 368
// + 25 / 2 = 380 in the client area. An unknown name gives the screen's corner, (0, 0).
POINT FormWindow::CentreOnScreen(std::string_view name) const {
  for (const ExpectedControl& c : kExpectedControls) {
    if (c.name != name) continue;
    POINT point{c.left + c.width / 2, c.top + c.height / 2};
    ClientToScreen(form_, &point);
    return point;
  }
  return {};
}

void FormWindow::Click(std::string_view name) const { ClickScreen(CentreOnScreen(name)); }

}  // namespace ldfo::driver
