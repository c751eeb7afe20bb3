// The application shell in the test's own process: the application window with the taskbar
// entry, the error box that ReportError shows for a failed Calculate (read and dismissed from a
// second thread, as a user would), minimizing, the change of regional settings and the close
// request.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "calc/Errors.h"
#include "calc/text/DecimalSeparator.h"
#include "ui/win32/shell/ApplicationWindow.h"
#include "ui/win32/text/WideText.h"
#include "ui/win32/window/Unit1.h"

using namespace ldfo;
using namespace ldfo::win32;

namespace {

// One application for the whole program, as in ldfo.exe: the window class is registered once,
// and under Wine without a window manager every window taken off the screen costs two seconds.
struct Shell {
  // The form needs the application's handle and a reference to it, so application has to be
  // constructed first. The order of the member declarations ensures that, not the order in this
  // list.
  Shell() : form(GetModuleHandleW(nullptr), application.Handle(), application) {
    application.SetTitle(L"Ld & Fo");
    application.SetMainWindow(form.Handle());
    application.ShowTaskbarEntry();
  }
  ApplicationWindow application{GetModuleHandleW(nullptr)};
  TForm1 form;
};

Shell& TheShell() {
  // Windows belong to the thread that creates them, so the first call must come from the test's
  // main thread. The ShellWindow fixture makes it before a BoxAnswerer's worker can get here.
  static Shell* shell = new Shell;  // lives as long as the process
  return *shell;
}

// What the box showed, as a second thread read it before pressing OK.
struct SeenBox {
  std::wstring caption;
  std::wstring text;
  HWND owner = nullptr;
  bool hasIcon = false;
  std::vector<std::wstring> buttons;
  bool mainWindowEnabled = true;
  bool applicationWindowEnabled = true;
};

// Goes through EnumWindows as its LPARAM: thread is the input, and box stays null unless a match
// is found.
struct BoxSearch {
  DWORD thread;
  HWND box = nullptr;
};

// Accepts a visible window of the given thread whose class is #32770, the system's dialog class,
// which message boxes use. FALSE stops the enumeration at the first match; TRUE goes on to the
// next window.
BOOL CALLBACK FindBox(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<BoxSearch*>(search);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (GetWindowThreadProcessId(window, nullptr) == s->thread &&
      std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
    s->box = window;
    return FALSE;
  }
  return TRUE;
}

// Called for each child of the box. Button captions are collected one by one, while a static
// control counts either as the icon or as message text.
BOOL CALLBACK ReadBoxPart(HWND part, LPARAM seen) {
  auto* box = reinterpret_cast<SeenBox*>(seen);
  wchar_t className[16] = {};
  GetClassNameW(part, className, 16);
  const std::wstring text = WindowText(part);
  const LONG_PTR style = GetWindowLongPtrW(part, GWL_STYLE);
  if (std::wstring(className) == L"Button") {
    box->buttons.push_back(text);
  } else if (std::wstring(className) == L"Static") {
    // The static types are numbers in the low style bits, not separate flags, so the bits are
    // masked and compared as a whole.
    if ((style & SS_TYPEMASK) == SS_ICON)
      box->hasIcon = true;
    else if (!text.empty())
      box->text += text;
  }
  return TRUE;
}

// Watches for the boxes the user interface thread shows, reads each and presses its OK.
class BoxAnswerer {
 public:
  // Must be constructed on the thread that will show the boxes, because its id is what the search
  // filters by, and before the click that brings up the first box.
  explicit BoxAnswerer(int boxes) : uiThread_(GetCurrentThreadId()) {
    worker_ = std::thread([this, boxes] {
      for (int i = 0; i < boxes; ++i)
        if (!AnswerOne()) return;
    });
  }
  // The worker uses this object's members, so it must end first. Destroying a std::thread that is
  // still joinable would also terminate the program.
  ~BoxAnswerer() { worker_.join(); }
  const std::vector<SeenBox>& Seen() {
    // Joining makes seen_ readable without a lock, as the worker no longer writes to it. The empty
    // thread started next gives the destructor, or another call of Seen, something to join; a
    // second join of the same thread would throw.
    worker_.join();
    worker_ = std::thread([] {});
    return seen_;
  }

 private:
  // Polls about every 5 ms for a box other than the last one answered and gives up after 30
  // seconds. False ends the worker, so Seen then returns fewer entries than were asked for.
  bool AnswerOne() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    BoxSearch search{uiThread_};
    // A box that was just answered can still be visible for a moment. Comparing with last_ keeps
    // it from being counted twice.
    while (search.box == nullptr || search.box == last_) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      search.box = nullptr;
      EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
      if (search.box == nullptr || search.box == last_) Sleep(5);
    }
    last_ = search.box;
    SeenBox seen;
    seen.caption = WindowText(search.box);
    seen.owner = GetWindow(search.box, GW_OWNER);
    EnumChildWindows(search.box, &ReadBoxPart, reinterpret_cast<LPARAM>(&seen));
    seen.mainWindowEnabled = IsWindowEnabled(TheShell().form.Handle()) != FALSE;
    seen.applicationWindowEnabled = IsWindowEnabled(TheShell().application.Handle()) != FALSE;
    seen_.push_back(seen);
    // Posted rather than sent, so the worker does not wait while the user interface thread closes
    // the box. The reading is stored before this, while the box is still open.
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    return true;
  }

  DWORD uiThread_;
  HWND last_ = nullptr;
  std::vector<SeenBox> seen_;
  std::thread worker_;
};

class ShellWindow : public testing::Test {
 protected:
  ShellWindow() : shell_(TheShell()) {
    // Numbers in these tests are typed and printed with a comma, such as 8862,729 and 10,1.
    SetDecimalSeparator(U',');
    // The window is shared by all tests, so each starts with the form's initial field texts. Only
    // input fields are reset; a test that fills Memo1 has to clear it itself.
    for (const form::Control& control : form::kControls)
      if (control.kind == form::ControlKind::InputField)
        SetWindowTextW(shell_.form.Control(control.name), WideFromUtf8(control.text).c_str());
  }
  ~ShellWindow() override { SetDecimalSeparator(U'.'); }

  void ClickCalculate() {
    const HWND button = shell_.form.Control("Button2");
    // SendMessageW returns only after the click is handled, including the time an error box stays
    // open. A test that expects a box therefore needs its BoxAnswerer running before this call.
    SendMessageW(shell_.form.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }

  Shell& shell_;
};

TEST_F(ShellWindow, ApplicationWindowCarriesTheTitleAndOwnsTheMainWindow) {
  const HWND application = shell_.application.Handle();
  EXPECT_EQ(WindowText(application), L"Ld & Fo");
  EXPECT_EQ(ApplicationTitle(application), L"Ld & Fo");
  EXPECT_EQ(GetWindow(shell_.form.Handle(), GW_OWNER), application);
  EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowVisible(application));
  RECT rect{};
  GetWindowRect(application, &rect);
  // The window is visible but has no area: it exists for its taskbar entry, not to be seen on the
  // screen. The tool window style checked below would keep it out of the taskbar.
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 0);
  EXPECT_EQ(GetWindowLongPtrW(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
}

TEST_F(ShellWindow, TitleIsReadBackAsAtMost255Characters) {
  const HWND application = shell_.application.Handle();
  shell_.application.SetTitle(std::wstring(300, L'Ж'));
  EXPECT_EQ(ApplicationTitle(application), std::wstring(255, L'Ж'));
  // The application is shared, and other tests compare the caption with this title.
  shell_.application.SetTitle(L"Ld & Fo");
}

struct MenuCase {
  const char* name;
  UINT command;
  bool present;
};

const MenuCase kMenuCases[] = {
    {"Restore", SC_RESTORE, true},      {"Minimize", SC_MINIMIZE, true}, {"Close", SC_CLOSE, true},
    {"NoMaximize", SC_MAXIMIZE, false}, {"NoSize", SC_SIZE, false},      {"NoMove", SC_MOVE, false},
};

class TaskbarMenu : public ShellWindow, public testing::WithParamInterface<MenuCase> {};

TEST_P(TaskbarMenu, OffersRestoreMinimizeAndCloseOnly) {
  const MenuCase& c = GetParam();
  const HMENU menu = GetSystemMenu(shell_.application.Handle(), FALSE);
  ASSERT_NE(menu, nullptr);
  // GetMenuState returns -1, here as an unsigned value, when the menu has no such command; any
  // other result means that the entry exists.
  EXPECT_EQ(GetMenuState(menu, c.command, MF_BYCOMMAND) != static_cast<UINT>(-1), c.present);
}

INSTANTIATE_TEST_SUITE_P(Entries, TaskbarMenu, testing::ValuesIn(kMenuCases),
                         [](const testing::TestParamInfo<MenuCase>& info) {
                           return std::string(info.param.name);
                         });

struct BoxCase {
  const char* name;
  const char* field;
  const wchar_t* text;
  const wchar_t* message;
};

// Each row spoils one field and leaves the others at their initial texts, so the message comes
// from that field's value. 1E400, for example, is beyond the largest double, about 1.8E308.
const BoxCase kBoxCases[] = {
    {"NotANumber", "Edit1", L"abc", L"'abc' is not a valid floating point value."},
    {"CyrillicAsTyped", "Edit3", L"пФ", L"'пФ' is not a valid floating point value."},
    {"EqualFrequencies", "Edit6", L"8862,729", L"Floating point division by zero."},
    {"Overflow", "Edit4", L"1E400", L"Floating point overflow."},
};

class ErrorBox : public ShellWindow, public testing::WithParamInterface<BoxCase> {};

TEST_P(ErrorBox, ShowsTheMessageOwnedByTheApplicationWhileTheWindowWaits) {
  const BoxCase& c = GetParam();
  // Sets a known active window and focus, so that the checks at the end can tell whether the box
  // gave both back.
  SetActiveWindow(shell_.form.Handle());
  SetFocus(shell_.form.Control("Button2"));
  SetWindowTextW(shell_.form.Control(c.field), c.text);
  BoxAnswerer answerer(1);
  ClickCalculate();
  const std::vector<SeenBox>& seen = answerer.Seen();
  // Must be an ASSERT: if no box was seen in time, seen[0] below would not exist.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, L"Ld & Fo");
  EXPECT_EQ(seen[0].text, c.message);
  EXPECT_EQ(seen[0].owner, shell_.application.Handle());
  EXPECT_TRUE(seen[0].hasIcon);
  EXPECT_EQ(seen[0].buttons.size(), 1u);
  EXPECT_FALSE(seen[0].mainWindowEnabled);
  // Afterwards the window works as before, active, with the focus where it was.
  EXPECT_TRUE(IsWindowEnabled(shell_.form.Handle()));
  EXPECT_TRUE(IsWindowEnabled(shell_.application.Handle()));
  EXPECT_EQ(GetActiveWindow(), shell_.form.Handle());
  EXPECT_EQ(GetFocus(), shell_.form.Control("Button2"));
  // A failed calculation must leave the result box empty.
  EXPECT_EQ(WindowText(shell_.form.Control("Memo1")), L"");
}

INSTANTIATE_TEST_SUITE_P(Inputs, ErrorBox, testing::ValuesIn(kBoxCases),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ShellWindow, ErrorsInARowEachShowTheirOwnBox) {
  SetWindowTextW(shell_.form.Control("Edit2"), L"x");
  // One answerer handles all three boxes in turn; each click returns only after its own box is
  // closed.
  BoxAnswerer answerer(3);
  ClickCalculate();
  ClickCalculate();
  ClickCalculate();
  ASSERT_EQ(answerer.Seen().size(), 3u);
  SetWindowTextW(shell_.form.Control("Edit2"), L"360");
  ClickCalculate();
  // The valid input must work again after three errors. The find result of 2 means that exactly
  // two characters come before this text.
  EXPECT_EQ(WindowText(shell_.form.Control("Memo1")).find(L"Lкв =10,1 мГн;"), 2u);
  // The fixture does not clear the result box, and the ErrorBox tests expect it to be empty.
  SetWindowTextW(shell_.form.Control("Memo1"), L"");
}

TEST_F(ShellWindow, AbortShowsNothing) {
  // No BoxAnswerer runs here, since ReportError has to return without showing a box for EAbort.
  shell_.application.ReportError(std::make_exception_ptr(EAbort("Operation aborted")));
  BoxSearch search{GetCurrentThreadId()};
  EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
  EXPECT_EQ(search.box, nullptr);
  EXPECT_TRUE(IsWindowEnabled(shell_.form.Handle()));
}

TEST_F(ShellWindow, ChangedSettingsAreReadFromTheUsersLocale) {
  const LCID saved = GetThreadLocale();
  ASSERT_TRUE(
      SetThreadLocale(MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), SORT_DEFAULT)));
  wchar_t user[2] = {};
  const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, user, 2);
  SetDecimalSeparator(U'#');
  // "intl" is the section name Windows sends with this message when regional settings change. The
  // thread is set to Russian beforehand, so that the switch to the user's locale can be seen
  // wherever the two differ.
  SendMessageW(shell_.application.Handle(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(DecimalSeparator(), written > 0 ? static_cast<char32_t>(user[0]) : U'.');
  EXPECT_EQ(GetThreadLocale(), GetUserDefaultLCID());
  SetThreadLocale(saved);
}

TEST_F(ShellWindow, AgreesToEndTheSession) {
  // TRUE tells Windows that the application does not object to the session ending.
  EXPECT_EQ(SendMessageW(shell_.application.Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
}

TEST_F(ShellWindow, MinimizingTheWindowMinimizesTheApplication) {
  RECT before{};
  GetWindowRect(shell_.form.Handle(), &before);
  // The command goes to the form, but the application window is the one that becomes iconic; the
  // form is only hidden. Restoring goes through the application window and must bring the form
  // back to the same place.
  SendMessageW(shell_.form.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(IsWindowVisible(shell_.form.Handle()));
  EXPECT_TRUE(IsIconic(shell_.application.Handle()));
  SendMessageW(shell_.application.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(shell_.application.Handle()));
  EXPECT_TRUE(IsWindowVisible(shell_.form.Handle()));
  RECT after{};
  GetWindowRect(shell_.form.Handle(), &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

// The close request hides the window and posts the quit message with exit code 0.
TEST_F(ShellWindow, ClosingTheMainWindowPostsTheQuitRequest) {
  SendMessageW(shell_.application.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindowVisible(shell_.form.Handle()));
  MSG message{};
  // Takes the quit message out of the queue. If it stayed there, the next message loop on this
  // thread, such as that of an error box, would receive it and end.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
  // The window is back for the tests after this one.
  ShowWindow(shell_.form.Handle(), SW_SHOW);
  SetActiveWindow(shell_.form.Handle());
}

}  // namespace
