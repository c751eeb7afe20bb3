// The window as it opens: the two windows and how they belong together, the form's frame, size
// and place, its controls, the focus, and the menus of both windows.

#include <algorithm>
#include <string>

#include "tests/win32/driver/FramePart.h"
#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Text.h"
#include "tests/win32/driver/Wait.h"

namespace ldfo::driver {

namespace {

// Compares a newly opened form with the driver's tables of expected values, from window ownership
// down to single pixels. CheckStart takes the form and application handles once, and the sections
// share them. The sections that only look come first. Those that send keys and clicks come last,
// because they move the focus and open menus. A failed lookup of an icon, a control or a menu
// skips only the checks that need it. The helpers supply the expected class, the measured label
// size and the text of a failure.
const wchar_t* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::Field: case Kind::ResultBox: return L"Edit";
    case Kind::Button: return L"Button";
    default: return L"Static";
  }
}

// The size a label takes for its text: one line in the window's font, Arial bold at 15 pixels
// (or what the system gives for it), as wide as the text and as high as a line.
SIZE LabelSize(std::string_view text) {
  // The negative height asks for 15 pixels of character height, not of line height. Where Arial is
  // missing, Windows picks a substitute, and the measurement follows it.
  HFONT font = CreateFontW(-15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, L"Arial");
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring wide = Widen(text);
  RECT rect{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and only stretches the rectangle. As it starts at 0,0, its right and
  // bottom edges end up as the text's width and height. DT_NOPREFIX makes an '&' count as a
  // character.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
  // The old font goes back first: a font still selected into a device context must not be deleted.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return {rect.right, rect.bottom};
}

// Position, then size: left 10, top 20, right 110, bottom 50 reads "10,20 100x30".
std::string Rect(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

}  // namespace

void CheckStart(Driver& driver, Run& run) {
  Report& report = driver.report;
  report.Section("Start: the windows");
  HWND form = run.Form().Handle();
  HWND application = run.ApplicationWindow();
  report.Check(form && IsWindowVisible(form), "a visible window of class TForm1");
  report.Check(Narrow(WindowText(form)) == kFormCaption, "TForm1's caption is \"Расчёт Ld и Fo\"",
               Narrow(WindowText(form)));
  report.Check(application != nullptr, "TForm1 is owned by another window (GW_OWNER)");
  report.Check(Narrow(WindowText(application)) == kTitle,
               "the owner is the application window \"Ld & Fo\", '&' kept as it is",
               Narrow(WindowText(application)));
  report.Check(GetWindow(application, GW_OWNER) == nullptr && GetParent(application) == nullptr,
               "the application window is a top-level window of its own");
  RECT applicationRect{};
  GetWindowRect(application, &applicationRect);
  // Only opposite edges are compared, so the window may lie anywhere on the screen as long as it
  // covers nothing.
  report.Check(applicationRect.right == applicationRect.left &&
                   applicationRect.bottom == applicationRect.top,
               "the application window has no size", Rect(applicationRect));
  // Windows gives an owned window no taskbar entry unless this style asks for one, so the entry
  // stays with the owner.
  report.Check((GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW) == 0,
               "TForm1 asks for no taskbar entry of its own");
  report.Check(GetForegroundWindow() == form, "TForm1 is the active window");

  report.Section("Start: the icons");
  // The crystal symbol, 32 x 32: the crystal's outline (x 11-19, y 2-29) white inside, the two
  // plates (x 7-8 and 22-23, y 6-25) and the two leads (y 15-16), black on white.
  struct Pixel {
    // With black false the pixel must be white, not merely something other than black.
    int x, y;
    bool black;
    const char* what;
  };
  static constexpr Pixel kCrystal[] = {
      {11, 10, true, "the crystal's outline"}, {19, 20, true, "the crystal's outline"},
      {15, 2, true, "the crystal's top"},      {15, 15, false, "the crystal's inside"},
      {7, 10, true, "the left plate"},         {23, 20, true, "the right plate"},
      {1, 15, true, "the left lead"},          {30, 16, true, "the right lead"},
      {3, 3, false, "the white background"},   {28, 28, false, "the white background"},
      {10, 15, false, "between plate and crystal"},
  };
  for (HWND window : {application, form}) {
    const std::string whose = window == application
                                  ? "the taskbar entry's icon (the application window's)"
                                  : "TForm1's icon";
    const auto icon = run.Probe().Icon(window);
    // The size comes first because the samples reach x 30 and y 28, which a smaller picture would
    // not have. A failure goes on to the next window.
    if (!report.Check(icon && icon->width == 32 && icon->height == 32, whose + ": 32 x 32",
                      icon ? std::to_string(icon->width) + "x" + std::to_string(icon->height)
                           : std::string("no icon")))
      continue;
    // Gathers each wrong pixel, so that one report line names them together; an empty string means
    // the picture matches.
    std::string wrong;
    for (const Pixel& pixel : kCrystal)
      if (pixel.black ? !icon->Black(pixel.x, pixel.y) : !icon->White(pixel.x, pixel.y))
        wrong += std::string(pixel.what) + " at " + std::to_string(pixel.x) + "," +
                 std::to_string(pixel.y) + "; ";
    report.Check(wrong.empty(), whose + " is the crystal symbol, black on white", wrong);
  }

  report.Section("Start: frame, size and place");
  const LONG style = GetWindowLongW(form, GWL_STYLE);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A test for
  // non-zero would accept a window with a border and no title bar.
  report.Check((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) &&
                   (style & WS_MINIMIZEBOX),
               "title bar with the window menu, Minimize and Close");
  report.Check((style & WS_MAXIMIZEBOX) == 0, "no Maximize (WS_MAXIMIZEBOX not set)");
  report.Check((style & WS_THICKFRAME) == 0, "a fixed frame, no sizing border");
  RECT client{};
  GetClientRect(form, &client);
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  report.Check(client.right == kClientWidth && client.bottom == kClientHeight,
               "client area 438 x 398", Rect(client));
  RECT outer{};
  GetWindowRect(form, &outer);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Half of what the window leaves free, measured on the whole primary screen, taskbar included. A
  // window 444 wide on a screen of 1920 stands at 738; on one of 400 the result would be -22, and
  // 0 is expected instead.
  const LONG x = std::max(0L, (screenWidth - (outer.right - outer.left)) / 2);
  const LONG y = std::max(0L, (screenHeight - (outer.bottom - outer.top)) / 2);
  report.Check(outer.left == x && outer.top == y,
               "centred on the " + std::to_string(screenWidth) + "x" +
                   std::to_string(screenHeight) + " screen at " + std::to_string(x) + "," +
                   std::to_string(y),
               Rect(outer));
  TITLEBARINFO titleBar{};
  // GetTitleBarInfo fails unless the structure's size is filled in first.
  titleBar.cbSize = sizeof titleBar;
  GetTitleBarInfo(form, &titleBar);
  // Element 3 is the Maximize button. Greyed and not shown at all both count, since it depends on
  // the system which of the two a window without WS_MAXIMIZEBOX gets.
  report.Check((titleBar.rgstate[3] & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE)) != 0,
               "the title bar's Maximize button is unavailable",
               "state " + std::to_string(titleBar.rgstate[3]));

  report.Section("Start: the controls");
  for (const ExpectedControl& expected : kExpectedControls) {
    HWND control = run.Form().Control(expected.name);
    const std::string name(expected.name);
    const std::string size = expected.kind == Kind::Label
                                 ? std::string(" (its text's size)")
                                 : " " + std::to_string(expected.width) + "x" +
                                       std::to_string(expected.height);
    // Without a handle the checks below have nothing to ask, so the loop goes on to the next
    // control.
    if (!report.Check(control != nullptr,
                      name + " stands at " + std::to_string(expected.left) + "," +
                          std::to_string(expected.top) + size,
                      expected.text.empty() ? std::string() : run.Form().WhereIsText(expected.text)))
      continue;
    // Window class names ignore case, hence the comparison that does too.
    report.Check(_wcsicmp(ClassName(control).c_str(), ClassOf(expected.kind)) == 0,
                 name + " is a standard " + Narrow(ClassOf(expected.kind)) + " control",
                 Narrow(ClassName(control)));
    if (expected.kind == Kind::Label) {
      // With Arial itself the form's 61 or 62 x 18; with a substitute, the substitute's size.
      RECT rect;
      GetWindowRect(control, &rect);
      // Measured here and now, so that the check holds with a substitute font as well; the table's
      // size serves only for the report.
      const SIZE text = LabelSize(expected.text);
      report.Check(rect.right - rect.left == text.cx && rect.bottom - rect.top == text.cy,
                   name + " is as large as its text, " + std::to_string(text.cx) + "x" +
                       std::to_string(text.cy) + " here (the form: " +
                       std::to_string(expected.width) + "x" + std::to_string(expected.height) +
                       " in Arial)",
                   std::to_string(rect.right - rect.left) + "x" +
                       std::to_string(rect.bottom - rect.top));
    }
    // A picture has no text to compare.
    if (expected.kind != Kind::Picture)
      report.Check(run.Form().Text(expected.name) == expected.text,
                   name + " reads \"" + std::string(expected.text) + "\"",
                   run.Form().Text(expected.name));
  }
  const LONG memoStyle = GetWindowLongW(run.Form().Control("Memo1"), GWL_STYLE);
  report.Check((memoStyle & ES_MULTILINE) && (memoStyle & ES_READONLY),
               "Memo1 is a multi-line, read-only box");
  report.Check((memoStyle & (WS_VSCROLL | WS_HSCROLL)) == 0, "Memo1 has no scroll bars");

  report.Section("Start: the colour roles, read from the screen");
  // The colour is an index for GetSysColor, not a colour value, so the check holds under whatever
  // colour scheme the machine has.
  struct Spot {
    const char* where;
    int x, y;  // a pixel of the client area that no text or border covers
    int colour;
    const char* role;
  };
  static constexpr Spot kSpots[] = {
      {"the window's background", 2, 85, COLOR_BTNFACE, "the button face"},
      {"Edit1's background", 113, 20, COLOR_WINDOW, "the window colour"},
      {"Edit6's background", 270, 75, COLOR_WINDOW, "the window colour"},
      {"Memo1's background", 285, 75, COLOR_INFOBK, "the tooltip background"},
  };
  // The screen's own device context shows what is really displayed, so a window lying over the
  // form would be read in its place.
  HDC screen = GetDC(nullptr);
  for (const Spot& spot : kSpots) {
    POINT point{spot.x, spot.y};
    // The table counts from the client area's corner, GetPixel on this context from the screen's.
    ClientToScreen(form, &point);
    // For a point it cannot read GetPixel gives CLR_INVALID, 0xFFFFFFFF. The text shows that as
    // #FFFFFF, yet it differs from a white role, 0x00FFFFFF, and the check fails.
    const COLORREF seen = GetPixel(screen, point.x, point.y);
    const COLORREF wanted = GetSysColor(spot.colour);
    char text[64];
    wsprintfA(text, "#%02X%02X%02X, the role #%02X%02X%02X", GetRValue(seen), GetGValue(seen),
              GetBValue(seen), GetRValue(wanted), GetGValue(wanted), GetBValue(wanted));
    report.Check(seen == wanted, std::string(spot.where) + " is " + spot.role, text);
  }
  ReleaseDC(nullptr, screen);

  report.Section("Start: the focus");
  // The focus may arrive a moment after the window shows, so it is waited for before the selection
  // is read.
  report.Check(run.WaitFocus("Edit1"), "the focus is in Edit1",
               std::string(run.Form().FocusName()));
  const auto [start, end] = run.Form().Selection("Edit1");
  // The end is the position after the last selected character: 0 to 2 covers the two characters of
  // "22".
  report.Check(start == 0 && end == 2, "\"22\" selected in Edit1",
               std::to_string(start) + ".." + std::to_string(end));
  report.Check(!run.Form().IsDefaultButton("Button1") && !run.Form().IsDefaultButton("Button2"),
               "neither button has the default frame while a field has the focus");

  report.Section("Start: the menus");
  // The form's window menu as the user opens it: Alt+Space.
  run.AltChord(VK_SPACE);
  // Read while the menu is still open, before Esc below closes it.
  if (auto menu = run.Probe().SystemMenu(form); report.Check(menu.has_value(),
                                                             "TForm1's window menu is read")) {
    report.Check(menu->Grayed(SC_MAXIMIZE), "its Maximize entry is disabled");
    // Two outcomes are right: no Size entry, or a greyed one.
    report.Check(!menu->Has(SC_SIZE) || menu->Grayed(SC_SIZE),
                 "its Size entry is unavailable (fixed frame)");
    report.Check(menu->Has(SC_CLOSE) && !menu->Grayed(SC_CLOSE), "its Close entry is enabled");
  }
  // An open menu would take the keys and clicks that follow, so it is closed first. The flush lets
  // the program handle Esc before the window is looked at.
  Press(VK_ESCAPE);
  run.Flush();
  report.Check(run.Process().Running() && IsWindowVisible(form),
               "Esc closes the menu, and the window stays");
  if (auto menu = run.Probe().SystemMenu(application);
      report.Check(menu.has_value(), "the application window's menu (the taskbar entry's) is read")) {
    // Here the entries must be gone, where the form's own menu may keep them greyed.
    report.Check(!menu->Has(SC_MAXIMIZE) && !menu->Has(SC_SIZE) && !menu->Has(SC_MOVE),
                 "Maximize, Size and Move are removed from it");
    report.Check(menu->Has(SC_RESTORE) && menu->Has(SC_MINIMIZE) && menu->Has(SC_CLOSE),
                 "Restore, Minimize and Close stay in it");
  }
  // Where the system draws a disabled button, a real click must change nothing. Where none is
  // found, the title bar's state read earlier must say that it is invisible.
  if (auto maximize = FindFramePart(form, HTMAXBUTTON)) {
    ClickScreen(*maximize);
    // Without the flush the window could be looked at before the click was handled, and the check
    // would pass for nothing.
    run.Flush();
    report.Check(!IsZoomed(form), "a click on the title bar's Maximize leaves the window as it is");
  } else {
    report.Check((titleBar.rgstate[3] & STATE_SYSTEM_INVISIBLE) != 0,
                 "the title bar shows no Maximize button");
  }
  // Brings the focus back to Edit1 for whatever runs next. Shift+Tab and Tab after the click make
  // it arrive by keyboard, and the wait keeps later input from overtaking it.
  run.Form().Click("Edit1");
  Press(VK_TAB, {VK_SHIFT});
  Press(VK_TAB);
  run.WaitFocus("Edit1");
}

}  // namespace ldfo::driver
