// The main window made in the test's own process and driven by its messages: the controls as the
// form's table gives them, the keyboard rules, the selection on entering a field, the default
// button's frame, Calculate into the result box and the errors it hands to the shell.

#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calc/ErrorDescription.h"
#include "calc/Errors.h"
#include "calc/text/DecimalSeparator.h"
#include "ui/form/FormControls.h"
#include "ui/win32/text/WideText.h"
#include "ui/win32/window/ScreenPlacement.h"
#include "ui/win32/window/Unit1.h"

using namespace ldfo;
using namespace ldfo::win32;

namespace {

// Stands in for the application shell: records what the window asks of it.
class RecordingHost final : public FormHost {
 public:
  // Requests are only counted and nothing is closed or minimized, so the shared window outlives a
  // test that asks for either.
  void CloseMainWindow() override { ++closes; }
  void MinimizeApplication() override { ++minimizes; }
  // The exception is turned into its class name and message at once, so the tests compare plain
  // strings and need not rethrow.
  void ReportError(std::exception_ptr error) override { errors.push_back(DescribeError(error)); }

  int closes = 0;
  int minimizes = 0;
  std::vector<ErrorDescription> errors;
};

// Messages made by hand do not change the key state that GetKeyState reads, so Shift and Ctrl are
// written into this thread's table. The high bit, 0x80, means "held down". The table is read first
// so that the other keys keep their state; Alt is always released.
void SetModifiers(bool shift, bool control) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = control ? 0x80 : 0;
  keys[VK_MENU] = 0;
  SetKeyboardState(keys);
}

// What the default texts of the six fields give with a decimal comma. It starts with an empty
// line, and its lines end in \r\n, as an edit control keeps them.
const std::wstring kDefaultResult = L"\r\nLкв =10,1 мГн;\r\nFo =8861,738 кГц;";

// One window for the whole program: under Wine without a window manager, taking a window off
// the screen waits two seconds for a manager that never answers. Each test puts the texts, the
// result box and the record back as the window starts.
struct SharedForm {
  // Focus and selection are read here, before a test can move them;
  // StartsWithTheFirstFieldsTextSelected checks them later, whatever ran in between.
  SharedForm() : form(GetModuleHandleW(nullptr), nullptr, host) {
    DWORD start = 0;
    DWORD end = 0;
    startFocus = GetFocus();
    SendMessageW(startFocus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    startSelection = {start, end};
  }
  // Must stay above form: members are built in order of declaration, and the form's constructor is
  // handed this host.
  RecordingHost host;
  TForm1 form;
  HWND startFocus = nullptr;
  std::pair<DWORD, DWORD> startSelection;
};

// The window is made by the first fixture that asks for it and not at program start, so listing
// the tests makes none.
SharedForm& TheForm() {
  static SharedForm* shared = new SharedForm;  // lives as long as the process
  return *shared;
}

// The fixture puts back the texts, the host's record, the separator and the modifier keys, but not
// the focus. A test that depends on the focus has to set it first.
class FormWindow : public testing::Test {
 protected:
  FormWindow() : host_(TheForm().host), form_(TheForm().form) {
    // Assigned in place: the form goes on using the same host object, now with zero counts and no
    // errors.
    host_ = RecordingHost();
    for (const form::Control& control : form::kControls)
      if (control.kind == form::ControlKind::InputField ||
          control.kind == form::ControlKind::ResultBox)
        SetWindowTextW(Control(control.name), WideFromUtf8(control.text).c_str());
    // The separator is shared by the whole process. The default texts are written with a comma and
    // would not convert without this; the destructor sets the full stop again.
    SetDecimalSeparator(U',');
    SetModifiers(false, false);
  }
  ~FormWindow() override {
    SetModifiers(false, false);
    SetDecimalSeparator(U'.');
  }

  // Looks a control up by its name in the form's table, such as "Edit1".
  HWND Control(std::string_view name) const { return form_.Control(name); }

  std::string FocusName() const {
    const HWND focus = GetFocus();
    for (const form::Control& control : form::kControls)
      if (Control(control.name) == focus) return std::string(control.name);
    return "(none)";
  }

  // A key as the event loop hands it on: the window's rules first, then the control.
  void Press(unsigned virtualKey, bool shift = false, bool control = false) {
    SetModifiers(shift, control);
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
      // The focus is asked for again for each message, so the release goes to the control that the
      // press moved to, as with a real keyboard. After Tab in Edit1, Edit2 gets the WM_KEYUP. The
      // 1 is the repeat count.
      MSG msg{GetFocus(), message, virtualKey, 1, static_cast<DWORD>(GetMessageTime()), {}};
      if (!form_.PreTranslateMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      // TranslateMessage posts the character and does not send it. Emptying the queue here
      // delivers WM_CHAR before the key goes up, the order of a real keystroke.
      Pump();
    }
    SetModifiers(false, false);
  }

  // The messages that the key has made (characters from TranslateMessage).
  void Pump() {
    MSG msg;
    // PeekMessageW returns at once when the queue is empty, so this loop ends where GetMessageW
    // would wait. The form's rules see the characters first too, as they see the keys.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (form_.PreTranslateMessage(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  // Moves the focus directly, past the window's keyboard rules. A failed ASSERT_EQ leaves only
  // this helper: the calling test is marked as failed but runs on.
  void Focus(std::string_view name) {
    SetFocus(Control(name));
    ASSERT_EQ(FocusName(), name);
  }

  // The mouse messages go straight to the control, in its own client coordinates, and
  // PreTranslateMessage does not see them. The control takes the focus by itself on the button's
  // press.
  void ClickInto(std::string_view name) {
    const HWND control = Control(name);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
  }

  // Start and end are character positions, the end not included, so equal values mean a caret with
  // nothing selected. They come back through the pointers because the message's return value has
  // only 16 bits for each.
  std::pair<DWORD, DWORD> Selection(std::string_view name) const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Control(name), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  std::wstring Text(std::string_view name) const { return WindowText(Control(name)); }
  void SetText(std::string_view name, const wchar_t* text) { SetWindowTextW(Control(name), text); }

  // The button type is a number in the low bits of the style and not a set of flags, so the whole
  // field is cut out and compared.
  bool IsDefaultButton(std::string_view name) const {
    return (GetWindowLongPtrW(Control(name), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  }

  RecordingHost& host_;
  TForm1& form_;
};

TEST_F(FormWindow, StartsWithTheFirstFieldsTextSelected) {
  // Compares what SharedForm recorded when the window was made, since earlier tests may have moved
  // the focus. Edit1's default text has two characters, hence 0 to 2.
  EXPECT_EQ(TheForm().startFocus, Control("Edit1"));
  EXPECT_EQ(TheForm().startSelection, std::make_pair(DWORD{0}, DWORD{2}));
}

TEST_F(FormWindow, IsTheFormsWindow) {
  wchar_t className[32] = {};
  GetClassNameW(form_.Handle(), className, 32);
  EXPECT_STREQ(className, L"TForm1");
  EXPECT_EQ(WindowText(form_.Handle()), WideFromUtf8(form::kCaption));
  RECT client{};
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  GetClientRect(form_.Handle(), &client);
  EXPECT_EQ(client.right, form::kClientWidth);
  EXPECT_EQ(client.bottom, form::kClientHeight);
  const LONG_PTR style = GetWindowLongPtrW(form_.Handle(), GWL_STYLE);
  // No maximize box and no sizing border: the user cannot change the window's size.
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL), 0);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(Form1, &form_);
}

TEST_F(FormWindow, IsCentredOnTheWholePrimaryScreen) {
  RECT outer{};
  GetWindowRect(form_.Handle(), &outer);
  // The screen metrics include the strip under a taskbar. Centring in the work area would give
  // another origin wherever a taskbar takes up room.
  const Origin expected =
      CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                    outer.right - outer.left, outer.bottom - outer.top);
  EXPECT_EQ(outer.left, expected.x);
  EXPECT_EQ(outer.top, expected.y);
}

// Runs each of its tests once for every row of the form's table, so a test has to skip or branch
// on the kinds it does not apply to.
class FormControl : public FormWindow, public testing::WithParamInterface<form::Control> {};

TEST_P(FormControl, StandsWhereTheTableSays) {
  const form::Control& row = GetParam();
  const HWND control = Control(row.name);
  ASSERT_NE(control, nullptr);
  RECT rect{};
  GetWindowRect(control, &rect);
  // GetWindowRect gives screen coordinates, while the table counts from the corner of the form's
  // client area. Two points are mapped, the rectangle's two corners.
  MapWindowPoints(nullptr, form_.Handle(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, row.rect.left);
  EXPECT_EQ(rect.top, row.rect.top);
  // A label's size is its caption's in the font the system gives for Arial.
  if (row.kind != form::ControlKind::Label) {
    EXPECT_EQ(rect.right - rect.left, row.rect.width);
    EXPECT_EQ(rect.bottom - rect.top, row.rect.height);
  }
  // The picture's window text is its accessible name and not the row's text;
  // FollowsTheTextThatNamesIt checks it.
  if (row.kind != form::ControlKind::Picture) {
    EXPECT_EQ(Text(row.name), WideFromUtf8(row.text));
  }
  EXPECT_TRUE(IsWindowVisible(control));
}

TEST_P(FormControl, HasItsFont) {
  const form::Control& row = GetParam();
  if (row.fontPixels == 0) GTEST_SKIP() << "draws no text";
  const auto font = reinterpret_cast<HFONT>(SendMessageW(Control(row.name), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW logical{};
  ASSERT_NE(GetObjectW(font, sizeof logical, &logical), 0);
  // A negative lfHeight asks for the height of the characters, a positive one for that of the
  // whole line cell, so the sign matters.
  EXPECT_EQ(logical.lfHeight, -row.fontPixels);
  EXPECT_EQ(logical.lfWeight, FW_BOLD);
  EXPECT_EQ(logical.lfCharSet, RUSSIAN_CHARSET);
  // GetObjectW returns the font as it was asked for, so this holds even where the system draws
  // with a substitute for Arial.
  EXPECT_STREQ(logical.lfFaceName, L"Arial");
}

// A screen reader names a control by the static text just before it in the z-order.
TEST_P(FormControl, FollowsTheTextThatNamesIt) {
  const form::Control& row = GetParam();
  const HWND control = Control(row.name);
  const HWND before = GetWindow(control, GW_HWNDPREV);
  switch (row.kind) {
    // The link runs from label to field: a label's buddy holds the field's name, so the table is
    // searched for it. An input field without such a label fails here.
    case form::ControlKind::InputField: {
      const form::Control* label = nullptr;
      for (const form::Control& other : form::kControls)
        if (other.buddy == row.name) label = &other;
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(before, Control(label->name));
      break;
    }
    // The result box has no visible caption. A hidden static text in front of it carries its name,
    // and it must stay hidden.
    case form::ControlKind::ResultBox:
      ASSERT_NE(before, nullptr);
      EXPECT_EQ(WindowText(before), WideFromUtf8(row.accessibleName));
      EXPECT_FALSE(IsWindowVisible(before));
      break;
    case form::ControlKind::Picture:
      EXPECT_EQ(WindowText(control), WideFromUtf8(row.accessibleName));
      break;
    default:
      break;
  }
}

// Labels on the window's colour, the result box on the tooltip colour.
TEST_P(FormControl, IsPaintedInItsColours) {
  const form::Control& row = GetParam();
  if (row.kind != form::ControlKind::Label && row.kind != form::ControlKind::ResultBox)
    GTEST_SKIP() << "painted by the system's own colours";
  const int background = row.kind == form::ControlKind::Label ? COLOR_BTNFACE : COLOR_INFOBK;
  const HDC dc = GetDC(Control(row.name));
  // Sends the question a control asks its parent before painting. A read-only edit control asks
  // with WM_CTLCOLORSTATIC as a label does, and not with WM_CTLCOLOREDIT, so one message serves
  // both kinds. The answer is the returned brush together with the colours set in dc.
  const LRESULT brush =
      SendMessageW(form_.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(Control(row.name)));
  // The system keeps one shared brush for each of its colours, so the handles can be compared, and
  // nobody may delete them.
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(background));
  EXPECT_EQ(GetBkColor(dc), GetSysColor(background));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  ReleaseDC(Control(row.name), dc);
}

// What a screen reader is told, through the system's accessibility layer (MSAA): a field is named
// by its caption, the result box and the picture by the names the table gives them.
TEST_P(FormControl, IsNamedForScreenReaders) {
  const form::Control& row = GetParam();
  // Three sources, the later winning: the row's own text, which serves the buttons and labels; its
  // accessible name, if it has one; and the caption of a label whose buddy it is. So Edit1 is
  // expected under its label's caption and not under the number typed in it.
  std::string_view expected = row.accessibleName.empty() ? row.text : row.accessibleName;
  for (const form::Control& other : form::kControls)
    if (other.buddy == row.name) expected = other.text;
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  IAccessible* accessible = nullptr;
  // __uuidof: MinGW's import library gives IID_IAccessible as a thunk, not as the GUID.
  ASSERT_EQ(AccessibleObjectFromWindow(Control(row.name), OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&accessible)),
            S_OK);
  // CHILDID_SELF asks about the control itself and not about one of its parts.
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
  EXPECT_EQ(name != nullptr ? Utf8FromWide(name) : std::string(), expected);
  SysFreeString(name);
  // The object is released before CoUninitialize, which ends COM on this thread.
  accessible->Release();
  CoUninitialize();
}

// The row's name becomes part of the test's name, so the table's names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, FormControl, testing::ValuesIn(form::kControls),
                         [](const testing::TestParamInfo<form::Control>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FormWindow, FieldsTakeAnyTextRightAtTheirBorder) {
  for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) {
    SCOPED_TRACE(name);
    // One line that scrolls sideways; no filter, no case conversion, no masking.
    const LONG_PTR style = GetWindowLongPtrW(Control(name), GWL_STYLE);
    // One comparison checks both ways: ES_AUTOHSCROLL must be set and the other styles in the mask
    // must not.
    EXPECT_EQ(style & (ES_AUTOHSCROLL | ES_MULTILINE | ES_NUMBER | ES_UPPERCASE | ES_LOWERCASE |
                       ES_PASSWORD | ES_READONLY),
              ES_AUTOHSCROLL);
    // An edit control stops typing at 32,767 characters unless told otherwise; 0x7FFFFFFE is the
    // most a one-line control can be given. The cast keeps a limit with the top bit set from
    // counting as negative.
    EXPECT_GE(static_cast<DWORD>(SendMessageW(Control(name), EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
    // Left and right margin are packed into one value, so 0 means that both are zero.
    EXPECT_EQ(SendMessageW(Control(name), EM_GETMARGINS, 0, 0), 0);
  }
}

TEST_F(FormWindow, ResultBoxIsReadOnlyCentredAndWithoutScrollBars) {
  const LONG_PTR style = GetWindowLongPtrW(Control("Memo1"), GWL_STYLE);
  EXPECT_EQ(style & (ES_READONLY | ES_MULTILINE | ES_CENTER | WS_TABSTOP),
            ES_READONLY | ES_MULTILINE | ES_CENTER | WS_TABSTOP);
  // Without ES_AUTOHSCROLL a multi-line control wraps at its width, which ResultBoxWrapsALongLine
  // relies on.
  EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL), 0);
  Focus("Memo1");
  // Typing and pasting go to the control directly, so only its read-only style keeps them out.
  for (wchar_t c : std::wstring(L"x1")) SendMessageW(Control("Memo1"), WM_CHAR, c, 1);
  SendMessageW(Control("Memo1"), WM_PASTE, 0, 0);
  EXPECT_EQ(Text("Memo1"), L"");
}

struct TabCase {
  const char* name;
  bool shift;
  std::vector<std::string> order;  // from Edit1, one Tab each
};

// Each order has nine steps and ends at Edit1 again, so it also covers the wrap at one end of the
// tab order.
const TabCase kTabCases[] = {
    {"Tab",
     false,
     {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Memo1", "Button1", "Button2", "Edit1"}},
    {"ShiftTab",
     true,
     {"Button2", "Button1", "Memo1", "Edit6", "Edit5", "Edit4", "Edit3", "Edit2", "Edit1"}},
};

class TabKey : public FormWindow, public testing::WithParamInterface<TabCase> {};

TEST_P(TabKey, GoesRoundTheTabOrder) {
  const TabCase& c = GetParam();
  Focus("Edit1");
  for (const std::string& next : c.order) {
    Press(VK_TAB, c.shift);
    EXPECT_EQ(FocusName(), next);
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, TabKey, testing::ValuesIn(kTabCases),
                         [](const testing::TestParamInfo<TabCase>& info) {
                           return std::string(info.param.name);
                         });

struct ArrowCase {
  const char* name;
  const char* from;
  unsigned key;
  const char* to;
};

// From a button, Right and Down go one step forward in the tab order, Left and Up one step back,
// with a wrap from Button2 to Edit1. In a field or the result box the arrows belong to the caret,
// and the focus stays.
const ArrowCase kArrowCases[] = {
    {"RightFromExit", "Button1", VK_RIGHT, "Button2"},
    {"LeftFromExit", "Button1", VK_LEFT, "Memo1"},
    {"UpFromExit", "Button1", VK_UP, "Memo1"},
    {"DownFromExit", "Button1", VK_DOWN, "Button2"},
    {"RightFromCalculate", "Button2", VK_RIGHT, "Edit1"},
    {"LeftFromCalculate", "Button2", VK_LEFT, "Button1"},
    {"RightInAField", "Edit3", VK_RIGHT, "Edit3"},
    {"DownInAField", "Edit3", VK_DOWN, "Edit3"},
    {"UpInTheResultBox", "Memo1", VK_UP, "Memo1"},
};

class ArrowKey : public FormWindow, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKey, MovesTheFocusOnlyFromAButton) {
  const ArrowCase& c = GetParam();
  Focus(c.from);
  Press(c.key);
  EXPECT_EQ(FocusName(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowKey, testing::ValuesIn(kArrowCases),
                         [](const testing::TestParamInfo<ArrowCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FormWindow, TabbingIntoAFieldSelectsItsWholeText) {
  Focus("Edit4");
  // The click takes away the selection in Edit4. The full selection found after Shift+Tab must
  // then come from entering the field and cannot be left over.
  ClickInto("Edit4");
  ASSERT_EQ(Selection("Edit4").first, Selection("Edit4").second);
  Press(VK_TAB);
  EXPECT_EQ(FocusName(), "Edit5");
  EXPECT_EQ(Selection("Edit5"), std::make_pair(DWORD{0}, DWORD{8}));
  Press(VK_TAB, true);
  EXPECT_EQ(Selection("Edit4"), std::make_pair(DWORD{0}, DWORD{3}));
}

TEST_F(FormWindow, ArrowFromAButtonIntoAFieldSelectsItsWholeText) {
  Focus("Button2");
  Press(VK_RIGHT);
  EXPECT_EQ(Selection("Edit1"), std::make_pair(DWORD{0}, DWORD{2}));
}

TEST_F(FormWindow, ClickingIntoAFieldSelectsNothing) {
  // The focus starts elsewhere, so that the click really enters the field.
  Focus("Button1");
  ClickInto("Edit5");
  EXPECT_EQ(FocusName(), "Edit5");
  const auto [start, end] = Selection("Edit5");
  EXPECT_EQ(start, end);
}

TEST_F(FormWindow, DefaultFrameFollowsTheFocusedButton) {
  Focus("Button2");
  EXPECT_TRUE(IsDefaultButton("Button2"));
  EXPECT_FALSE(IsDefaultButton("Button1"));
  Press(VK_LEFT);
  EXPECT_TRUE(IsDefaultButton("Button1"));
  EXPECT_FALSE(IsDefaultButton("Button2"));
  // With the focus outside the buttons neither has the default frame, which fits the inert Enter
  // in kInertKeys.
  Press(VK_LEFT);
  EXPECT_EQ(FocusName(), "Memo1");
  EXPECT_FALSE(IsDefaultButton("Button1"));
  EXPECT_FALSE(IsDefaultButton("Button2"));
}

TEST_F(FormWindow, EnterOnCalculateCalculates) {
  Focus("Button2");
  Press(VK_RETURN);
  EXPECT_EQ(Text("Memo1"), kDefaultResult);
  EXPECT_EQ(FocusName(), "Button2");
  EXPECT_TRUE(host_.errors.empty());
}

TEST_F(FormWindow, SpaceOnCalculateCalculates) {
  Focus("Button2");
  // A button clicks when Space is released, so this needs the WM_KEYUP that Press sends as well.
  Press(VK_SPACE);
  EXPECT_EQ(Text("Memo1"), kDefaultResult);
}

struct InertKeyCase {
  const char* name;
  const char* focus;
  unsigned key;
  bool shift;
  bool control;
};

// Ctrl+Tab must not move the focus as Tab does, and Shift+Enter must not calculate as Enter does
// on the same button.
const InertKeyCase kInertKeys[] = {
    {"EnterInAField", "Edit2", VK_RETURN, false, false},
    {"CtrlEnterInAField", "Edit2", VK_RETURN, false, true},
    {"EnterInTheResultBox", "Memo1", VK_RETURN, false, false},
    {"ShiftEnterOnCalculate", "Button2", VK_RETURN, true, false},
    {"EscInAField", "Edit6", VK_ESCAPE, false, false},
    {"EscOnExit", "Button1", VK_ESCAPE, false, false},
    {"EscInTheResultBox", "Memo1", VK_ESCAPE, false, false},
    {"CtrlTabInAField", "Edit2", VK_TAB, false, true},
};

class InertKey : public FormWindow, public testing::WithParamInterface<InertKeyCase> {};

TEST_P(InertKey, DoesNothing) {
  const InertKeyCase& c = GetParam();
  Focus(c.focus);
  const std::wstring fieldBefore = Text("Edit2");
  Press(c.key, c.shift, c.control);
  EXPECT_EQ(FocusName(), c.focus);
  // The fixture has emptied the result box, so an empty text here shows that no calculation ran.
  EXPECT_EQ(Text("Memo1"), L"");
  EXPECT_EQ(Text("Edit2"), fieldBefore);
  EXPECT_EQ(host_.closes, 0);
  EXPECT_TRUE(host_.errors.empty());
  EXPECT_TRUE(IsWindowVisible(form_.Handle()));
}

INSTANTIATE_TEST_SUITE_P(Keys, InertKey, testing::ValuesIn(kInertKeys),
                         [](const testing::TestParamInfo<InertKeyCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FormWindow, EnterOnExitAsksTheShellToClose) {
  Focus("Button1");
  Press(VK_RETURN);
  EXPECT_EQ(host_.closes, 1);
}

TEST_F(FormWindow, CloseAndMinimizeGoToTheShell) {
  SendMessageW(form_.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(host_.closes, 1);
  SendMessageW(form_.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(host_.minimizes, 1);
  // The host only counts, so a window still visible shows that the form neither closes nor
  // minimizes by itself.
  EXPECT_TRUE(IsWindowVisible(form_.Handle()));
}

struct CalculateErrorCase {
  const char* name;
  const char* field;
  const wchar_t* text;
  const char* className;
  std::string message;
};

// EqualFrequencies types Edit5's default text into Edit6, and the division by their difference
// fails. 1E400 lies beyond the largest double, about 1.8E308. The messages have no full stop at
// their end: this is the error as the shell receives it.
const CalculateErrorCase kCalculateErrors[] = {
    {"NotANumber", "Edit1", L"abc", "EConvertError", "'abc' is not a valid floating point value"},
    {"Empty", "Edit3", L"", "EConvertError", "'' is not a valid floating point value"},
    {"QuotesCyrillicAsTyped", "Edit2", L" пФ ", "EConvertError",
     "' пФ ' is not a valid floating point value"},
    {"EqualFrequencies", "Edit6", L"8862,729", "EZeroDivide", "Floating point division by zero"},
    {"BeyondTheDoubleRange", "Edit4", L"1E400", "EOverflow", "Floating point overflow"},
};

class CalculateError : public FormWindow, public testing::WithParamInterface<CalculateErrorCase> {};

TEST_P(CalculateError, GoesToTheShellAndLeavesTheResultBox) {
  const CalculateErrorCase& c = GetParam();
  // A calculation that succeeds comes first, so that a box left alone can be told from one that
  // was cleared. The focus stays on Button2, and the second Enter clicks it again.
  Focus("Button2");
  Press(VK_RETURN);
  ASSERT_EQ(Text("Memo1"), kDefaultResult);
  SetText(c.field, c.text);
  Press(VK_RETURN);
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_EQ(host_.errors[0].className, c.className);
  EXPECT_EQ(host_.errors[0].message, c.message);
  EXPECT_EQ(Text("Memo1"), kDefaultResult);
  EXPECT_EQ(Text(c.field), c.text);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CalculateError, testing::ValuesIn(kCalculateErrors),
                         [](const testing::TestParamInfo<CalculateErrorCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FormWindow, WithAFullStopTheDefaultsDoNotConvert) {
  SetDecimalSeparator(U'.');
  // Called directly, the handler lets the exception out. The same click sent as WM_COMMAND below
  // goes through the window, which catches it and hands it to the host.
  EXPECT_THROW(form_.Button2Click(), EConvertError);
  EXPECT_EQ(Text("Memo1"), L"");
  SendMessageW(form_.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Control("Button2")), BN_CLICKED),
               reinterpret_cast<LPARAM>(Control("Button2")));
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_EQ(host_.errors[0].message, "'6,3' is not a valid floating point value");
}

// The same result again leaves the box as it is: its selection stays.
TEST_F(FormWindow, SameResultLeavesTheBoxUntouched) {
  form_.Button2Click();
  // The selection serves as a marker: setting a control's text resets it, so 3 to 9 survives only
  // if the text was not written again.
  SendMessageW(Control("Memo1"), EM_SETSEL, 3, 9);
  form_.Button2Click();
  EXPECT_EQ(Selection("Memo1"), std::make_pair(DWORD{3}, DWORD{9}));
  SetText("Edit5", L"1843,105");
  SetText("Edit6", L"1843,406");
  form_.Button2Click();
  EXPECT_EQ(Text("Memo1"), L"\r\nLкв =744,4 мГн;\r\nFo =1843,04 кГц;");
  EXPECT_NE(Selection("Memo1"), std::make_pair(DWORD{3}, DWORD{9}));
}

// The schematic at its own size from the picture's corner, cut to the picture: what the window
// draws into a surface one column and two rows larger than the picture is the bitmap's pixels
// inside the picture's rectangle and nothing outside it.
TEST_F(FormWindow, DrawsTheSchematicAtItsOwnSizeCutToThePicture) {
  const form::Control& picture = *form::FindControl("Image1");
  const int width = form::kSchematicWidth;
  const int height = form::kSchematicHeight;
  // The bitmap must be larger than the picture, or there would be nothing to cut and the check
  // outside would prove nothing.
  ASSERT_EQ(width, picture.rect.width + 1);
  ASSERT_EQ(height, picture.rect.height + 2);
  const auto bitmap = static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), L"SCHEMATIC", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(bitmap, nullptr);

  BITMAPINFO format{};
  // One description serves both GetDIBits and the drawing surface, so the pixel at x, y has the
  // same index, y * width + x, in both. At 32 bits a pixel the rows need no padding.
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  const HDC screen = GetDC(nullptr);
  std::vector<DWORD> expected(static_cast<std::size_t>(width * height));
  ASSERT_EQ(GetDIBits(screen, bitmap, 0, height, expected.data(), &format, DIB_RGB_COLORS), height);

  void* bits = nullptr;
  const HBITMAP surface = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(surface, nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HGDIOBJ old = SelectObject(dc, surface);
  // Fills the surface beforehand; a pixel that still has this value was not drawn on.
  constexpr DWORD kUntouched = 0x00FF00FF;
  auto* pixels = static_cast<DWORD*>(bits);
  std::fill(pixels, pixels + width * height, kUntouched);

  // The message an owner-drawn static control sends its parent, made by hand with dc as the
  // target. The window then draws into memory, and the result does not depend on what is visible
  // on the screen.
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_STATIC;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(Control("Image1")));
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = Control("Image1");
  item.hDC = dc;
  item.rcItem = {0, 0, picture.rect.width, picture.rect.height};
  SendMessageW(form_.Handle(), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  // GDI may hold drawing calls back in a batch. They have to be carried out before the surface's
  // memory is read directly.
  GdiFlush();

  int wrongInside = 0;
  int drawnOutside = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The top byte of a 32-bit pixel carries no colour and may differ, so it is masked off on
      // both sides.
      const DWORD pixel = pixels[y * width + x] & 0x00FFFFFF;
      if (x < picture.rect.width && y < picture.rect.height)
        wrongInside += pixel != (expected[static_cast<std::size_t>(y * width + x)] & 0x00FFFFFF);
      else
        drawnOutside += pixel != kUntouched;
    }
  // Counted and checked once: the picture's 430 by 275 pixels could otherwise give up to 118,250
  // separate failures.
  EXPECT_EQ(wrongInside, 0);
  EXPECT_EQ(drawnOutside, 0);

  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(surface);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
}

// The schematic is a graphic, and its description tells the circuit, as on Linux.
TEST_F(FormWindow, SchematicIsAGraphicWithTheCircuitsDescription) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  IAccessible* accessible = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(Control("Image1"), OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&accessible)),
            S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  EXPECT_EQ(accessible->get_accRole(self, &role), S_OK);
  EXPECT_EQ(role.vt, VT_I4);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_GRAPHIC);
  BSTR description = nullptr;
  EXPECT_EQ(accessible->get_accDescription(self, &description), S_OK);
  EXPECT_EQ(description != nullptr ? Utf8FromWide(description) : std::string(),
            form::kSchematicDescription);
  SysFreeString(description);
  // Everything else is the system's: the window behind the object, its place on the screen.
  HWND window = nullptr;
  EXPECT_EQ(WindowFromAccessibleObject(accessible, &window), S_OK);
  EXPECT_EQ(window, Control("Image1"));
  LONG left = 0, top = 0, width = 0, height = 0;
  EXPECT_EQ(accessible->accLocation(&left, &top, &width, &height, self), S_OK);
  // The location is in screen pixels, and its size is that of the picture in the table, not of the
  // larger bitmap.
  EXPECT_EQ(width, 430);
  EXPECT_EQ(height, 275);
  accessible->Release();
  CoUninitialize();
}

// A line longer than the box wraps at its width: the box has no scroll bar to reach it by.
TEST_F(FormWindow, ResultBoxWrapsALongLine) {
  const HWND box = Control("Memo1");
  SetText("Memo1", L"\r\nLкв =1,234568E-300 мГн; Fo =1,234568E-300 кГц; Fo =1,234568E-300 кГц;");
  // The text has one line break and would be two lines unwrapped. The count includes wrapped
  // lines, so three or more shows that the second line was broken.
  EXPECT_GE(SendMessageW(box, EM_GETLINECOUNT, 0, 0), 3);
}

// Its text can be selected and copied, as text.
TEST_F(FormWindow, ResultBoxTextCanBeCopied) {
  Focus("Button2");
  Press(VK_RETURN);
  Focus("Memo1");
  // From 0 to -1 selects the whole text.
  SendMessageW(Control("Memo1"), EM_SETSEL, 0, -1);
  SendMessageW(Control("Memo1"), WM_COPY, 0, 0);
  ASSERT_TRUE(OpenClipboard(form_.Handle()));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  // The memory belongs to the clipboard: it is locked, copied into a string and unlocked, but not
  // freed.
  const auto* text = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
  EXPECT_EQ(text != nullptr ? std::wstring(text) : std::wstring(), kDefaultResult);
  if (text != nullptr) GlobalUnlock(data);
  CloseClipboard();
}

}  // namespace
