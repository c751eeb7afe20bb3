#include "ui/win32/window/Unit1.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "ResourceNames.h"
#include "calc/Calculate.h"
#include "ui/win32/text/WideText.h"
#include "ui/win32/window/PictureAccessible.h"
#include "ui/win32/window/ReadingOrder.h"
#include "ui/win32/window/ResultBox.h"
#include "ui/win32/window/ScreenPlacement.h"

namespace ldfo::win32 {

TForm1* Form1 = nullptr;

namespace {

using form::ColourRole;
using form::ControlKind;
using form::kControls;

static_assert(kKeyTab == VK_TAB && kKeyReturn == VK_RETURN && kKeyEscape == VK_ESCAPE &&
              kKeyLeft == VK_LEFT && kKeyUp == VK_UP && kKeyRight == VK_RIGHT &&
              kKeyDown == VK_DOWN);
static_assert(form::kFontCharset == RUSSIAN_CHARSET);

constexpr wchar_t kClassName[] = L"TForm1";
// Control identifiers: the place in the form's table, after the range Windows reserves for the
// standard dialog buttons.
constexpr int kFirstControlId = 100;

// A fixed single frame with a title bar, the window menu, Minimize and Close. Without
// WS_MAXIMIZEBOX the title bar shows Maximize disabled and the menu's Maximize is grey; without
// a sizing border Size is grey too.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The reading order of the window or a control on this system (ReadingOrder.h).
DWORD ReadingOrderHere(bool leftToRight) {
  return ReadingOrderExStyle(leftToRight, GetSystemMetrics(SM_MIDEASTENABLED) != 0);
}

HFONT MakeFont(int emPixels) {
  LOGFONTW font{};
  // A negative height asks for the em height, the font's size without its internal leading.
  font.lfHeight = -emPixels;
  font.lfWeight = form::kFontBold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = RUSSIAN_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  // Where Arial is missing, Windows gives the font it substitutes for it.
  const std::wstring family = WideFromUtf8(form::kFontFamily);
  family.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// A label sizes itself to its caption, as its font measures it. Measured on one device context
// of the window for all the labels, and each label made at its size: under Wine every device
// context of a window and every change of a window's size are calls to the Wine server, which
// the start of the window would otherwise make six times over.
SIZE CaptionSize(HDC dc, HFONT font, const std::wstring& text) {
  const HGDIOBJ old = SelectObject(dc, font);
  RECT box{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
  SelectObject(dc, old);
  return SIZE{box.right - box.left, box.bottom - box.top};
}

// The window's device context while its controls are made.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The icon the owner shows at this size (ICON_BIG, ICON_SMALL), if it shows one.
HICON OwnerIcon(HWND owner, WPARAM size) {
  if (owner == nullptr) return nullptr;
  return reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, size, 0));
}

COLORREF SystemColour(ColourRole role) {
  switch (role) {
    case ColourRole::ButtonFace:
      return GetSysColor(COLOR_BTNFACE);
    case ColourRole::Window:
      return GetSysColor(COLOR_WINDOW);
    case ColourRole::InfoBack:
      return GetSysColor(COLOR_INFOBK);
    case ColourRole::WindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    case ColourRole::None:
      break;
  }
  return GetSysColor(COLOR_BTNFACE);
}

HBRUSH SystemBrush(ColourRole role) {
  switch (role) {
    case ColourRole::Window:
      return GetSysColorBrush(COLOR_WINDOW);
    case ColourRole::InfoBack:
      return GetSysColorBrush(COLOR_INFOBK);
    case ColourRole::WindowText:
      return GetSysColorBrush(COLOR_WINDOWTEXT);
    case ColourRole::ButtonFace:
    case ColourRole::None:
      break;
  }
  return GetSysColorBrush(COLOR_BTNFACE);
}

bool RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(instance, kClassName, &windowClass)) return true;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, HWND owner, FormHost& host) : host_(host) {
  if (!RegisterFormClass(instance, &TForm1::WindowProc))
    throw std::runtime_error("The main window's class cannot be registered");
  fonts_[0] = MakeFont(15);
  fonts_[1] = MakeFont(13);
  schematic_ = static_cast<HBITMAP>(
      LoadImageW(instance, LDFO_SCHEMATIC_BITMAP, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));

  const std::wstring caption = WideFromUtf8(form::kCaption);
  // Made hidden, centred at the size the frame and the title bar should give it; placed and
  // shown once its controls are in it (PlaceOnScreen moves it only where the guess was wrong,
  // since under Wine a move is a round of calls to the Wine server and of messages). Where the
  // guess fails, it is made where the design left it.
  const DWORD exStyle = ReadingOrderHere(false);
  RECT outer{0, 0, form::kClientWidth, form::kClientHeight};
  Origin origin{form::kDesignLeft, form::kDesignTop};
  if (AdjustWindowRectEx(&outer, kFormStyle, FALSE, exStyle)) {
    origin = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                           outer.right - outer.left, outer.bottom - outer.top);
  } else {
    outer = RECT{0, 0, form::kClientWidth, form::kClientHeight};
  }
  window_ = CreateWindowExW(exStyle, kClassName, caption.c_str(), kFormStyle, origin.x, origin.y,
                            outer.right - outer.left, outer.bottom - outer.top, owner, nullptr,
                            instance, this);
  if (window_ == nullptr) throw std::runtime_error("The main window cannot be created");
  Form1 = this;

  // The icon at the left of the title bar: the crystal at the small-icon size. The owner, the
  // application window, has loaded it at both sizes already, and outlives this window.
  const int small = GetSystemMetrics(SM_CXSMICON);
  HANDLE smallIcon = OwnerIcon(owner, ICON_SMALL);
  if (smallIcon == nullptr)
    smallIcon = LoadImageW(instance, LDFO_MAIN_ICON, IMAGE_ICON, small, small, LR_DEFAULTCOLOR);
  if (smallIcon != nullptr)
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  HANDLE bigIcon = OwnerIcon(owner, ICON_BIG);
  if (bigIcon == nullptr)
    bigIcon = LoadImageW(instance, LDFO_MAIN_ICON, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
  if (bigIcon != nullptr)
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));

  CreateControls(instance);
  PlaceOnScreen();
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetFocus(Control(form::kInitialFocus));
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
  if (window_ != nullptr) DestroyWindow(window_);
  for (HFONT font : fonts_)
    if (font != nullptr) DeleteObject(font);
  if (schematic_ != nullptr) DeleteObject(schematic_);
}

HWND TForm1::Control(std::string_view name) const {
  for (std::size_t i = 0; i < kControls.size(); ++i)
    if (kControls[i].name == name) return controls_[i];
  return nullptr;
}

std::size_t TForm1::IndexOf(HWND control) const {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (control != nullptr && controls_[i] == control) return i;
  return kControls.size();
}

void TForm1::CreateControls(HINSTANCE instance) {
  const WindowDc measure(window_);
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    const form::Control& row = kControls[i];
    const std::wstring text = WideFromUtf8(row.text);
    const HFONT font = row.fontPixels == 0 ? nullptr : row.fontPixels == 13 ? fonts_[1] : fonts_[0];
    int width = row.rect.width;
    int height = row.rect.height;
    const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i));
    DWORD exStyle = ReadingOrderHere(row.leftToRight);
    DWORD style = WS_CHILD | WS_VISIBLE;
    const wchar_t* windowClass = L"STATIC";
    std::wstring windowText = text;
    switch (row.kind) {
      case ControlKind::Label:
        // No "&" in a caption ever marks a shortcut.
        style |= SS_LEFT | SS_NOPREFIX;
        if (font != nullptr && measure.Get() != nullptr) {
          const SIZE size = CaptionSize(measure.Get(), font, text);
          width = size.cx;
          height = size.cy;
        }
        break;
      case ControlKind::InputField:
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
      case ControlKind::ResultBox: {
        // A screen reader names an edit control by the static text just before it; the box has
        // no caption on the screen, so an invisible one names it.
        const std::wstring name = WideFromUtf8(row.accessibleName);
        CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, row.rect.left,
                        row.rect.top, 0, 0, window_, nullptr, instance, nullptr);
        windowClass = L"EDIT";
        // No scroll bars: a line longer than the box wraps at its width.
        style |= WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_CENTER;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
      }
      case ControlKind::Picture:
        // Drawn by the window (WM_DRAWITEM); its text is what a screen reader calls it.
        style |= SS_OWNERDRAW;
        windowText = WideFromUtf8(row.accessibleName);
        break;
      case ControlKind::Button:
        windowClass = L"BUTTON";
        // BS_NOTIFY: the window hears when a button takes and loses the focus, and moves the
        // default button's frame with it.
        style |= WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_NOTIFY;
        break;
    }
    const HWND control =
        CreateWindowExW(exStyle, windowClass, windowText.c_str(), style, row.rect.left,
                        row.rect.top, width, height, window_, id, instance, nullptr);
    if (control == nullptr) throw std::runtime_error("A control of the main window cannot be made");
    controls_[i] = control;
    if (font != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (row.kind == ControlKind::InputField) {
      // The text starts right at the border, and any length is taken.
      SendMessageW(control, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
      SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
      editProc_ = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::FieldProc)));
    }
    if (row.kind == ControlKind::ResultBox) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    if (row.kind == ControlKind::Picture)
      staticProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
          control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::PictureProc)));
    if (row.tabOrder >= 0) tabOrder_[static_cast<std::size_t>(row.tabOrder)] = control;
  }
}

void TForm1::PlaceOnScreen() {
  // The outer size is the client area with the frame and the title bar the system draws; the
  // window's own answer after creation is the one to trust.
  RECT outer{};
  RECT client{};
  GetWindowRect(window_, &outer);
  GetClientRect(window_, &client);
  const int outerWidth = (outer.right - outer.left) + form::kClientWidth - client.right;
  const int outerHeight = (outer.bottom - outer.top) + form::kClientHeight - client.bottom;
  const Origin origin = CentredOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                      outerWidth, outerHeight);
  if (outer.left == origin.x && outer.top == origin.y && client.right == form::kClientWidth &&
      client.bottom == form::kClientHeight)
    return;
  SetWindowPos(window_, nullptr, origin.x, origin.y, outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

FocusKind TForm1::KindOfFocus() const {
  const std::size_t index = IndexOf(GetFocus());
  if (index >= kControls.size()) return FocusKind::Other;
  switch (kControls[index].kind) {
    case ControlKind::Button:
      return FocusKind::Button;
    case ControlKind::InputField:
      return FocusKind::InputField;
    case ControlKind::ResultBox:
      return FocusKind::ResultBox;
    default:
      return FocusKind::Other;
  }
}

bool TForm1::PreTranslateMessage(const MSG& message) {
  if (message.hwnd != window_ && GetParent(message.hwnd) != window_) return false;
  if (message.message == WM_CHAR) {
    // Characters that only a key this window routes makes; one that arrives anyway (typed as a
    // character, not as a key) does nothing either.
    switch (message.wParam) {
      case L'\t':
      case L'\r':
      case L'\n':
      case 0x1B:
        return KindOfFocus() != FocusKind::Other;
      default:
        return false;
    }
  }
  if (message.message != WM_KEYDOWN) return false;
  const Modifiers modifiers{GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                            GetKeyState(VK_MENU) < 0};
  switch (RouteKeyDown(KindOfFocus(), static_cast<unsigned>(message.wParam), modifiers)) {
    case KeyRoute::PassOn:
      return false;
    case KeyRoute::Swallow:
      return true;
    case KeyRoute::FocusNext:
      MoveFocus(true);
      return true;
    case KeyRoute::FocusPrevious:
      MoveFocus(false);
      return true;
    case KeyRoute::ClickFocused: {
      const HWND button = GetFocus();
      SendMessageW(window_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
      return true;
    }
  }
  return false;
}

void TForm1::MoveFocus(bool forward) {
  const HWND focus = GetFocus();
  std::size_t place = 0;
  while (place < tabOrder_.size() && tabOrder_[place] != focus) ++place;
  if (place == tabOrder_.size()) place = forward ? tabOrder_.size() - 1 : 0;
  SetFocus(tabOrder_[CycleNeighbour(place, tabOrder_.size(), forward)]);
}

void TForm1::OnControlFocused(std::size_t index) {
  if (index >= kControls.size()) return;
  const bool entered = index != activeControl_;
  activeControl_ = index;
  // Tab, Shift+Tab, an arrow on a button and the first focus select a field's whole text, so
  // that typing replaces it; a click places the caret. Coming back to the window, or to a
  // field that kept the focus, leaves its selection as it was.
  if (entered && kControls[index].kind == ControlKind::InputField && !leftClick_)
    SendMessageW(controls_[index], EM_SETSEL, 0, -1);
}

void TForm1::MarkDefaultButton(std::size_t focused) {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (kControls[i].kind != ControlKind::Button) continue;
    const LONG_PTR style = GetWindowLongPtrW(controls_[i], GWL_STYLE);
    const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (isDefault != (i == focused))
      SendMessageW(controls_[i], BM_SETSTYLE, i == focused ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                   TRUE);
  }
}

template <typename Handler>
void TForm1::RunHandler(Handler handler) {
  // The error goes to the shell from here, inside the message that ran the handler: it must not
  // travel through Windows' own code, which sent the message.
  try {
    handler();
  } catch (...) {
    host_.ReportError(std::current_exception());
  }
}

void TForm1::OnCommand(int id, int code, HWND control) {
  const std::size_t index = IndexOf(control);
  if (index >= kControls.size() || id != kFirstControlId + static_cast<int>(index)) return;
  const std::string_view name = kControls[index].name;
  switch (code) {
    case BN_CLICKED:  // == 0, which a static and an edit never send
      if (kControls[index].kind != ControlKind::Button) return;
      if (name == "Button1") RunHandler([this] { Button1Click(); });
      if (name == "Button2") RunHandler([this] { Button2Click(); });
      return;
    case BN_SETFOCUS:
      if (kControls[index].kind == ControlKind::Button) {
        MarkDefaultButton(index);
        OnControlFocused(index);
      }
      return;
    case BN_KILLFOCUS:
      if (kControls[index].kind == ControlKind::Button) MarkDefaultButton(kControls.size());
      return;
    case EN_SETFOCUS:
      if (kControls[index].kind != ControlKind::Button) OnControlFocused(index);
      return;
    default:
      return;
  }
}

void TForm1::Button1Click() { host_.CloseMainWindow(); }

void TForm1::Button2Click() {
  std::string texts[6];
  static constexpr std::string_view kFields[6] = {"Edit1", "Edit2", "Edit3",
                                                  "Edit4", "Edit5", "Edit6"};
  for (int i = 0; i < 6; ++i) texts[i] = Utf8FromWide(WindowText(Control(kFields[i])));
  const std::string result = Calculate(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
  SetResultText(Control("Memo1"), WideFromUtf8(result));
}

LRESULT TForm1::ControlColours(HDC dc, HWND control) {
  const std::size_t index = IndexOf(control);
  // The invisible name of the result box, and anything else, on the window's colour.
  const ColourRole background =
      index < kControls.size() ? kControls[index].background : ColourRole::ButtonFace;
  SetTextColor(dc, SystemColour(ColourRole::WindowText));
  SetBkColor(dc, SystemColour(background));
  SetBkMode(dc, OPAQUE);
  return reinterpret_cast<LRESULT>(SystemBrush(background));
}

void TForm1::DrawSchematic(const DRAWITEMSTRUCT& item) const {
  const RECT& area = item.rcItem;
  if (schematic_ == nullptr) {
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  // At its own size from the control's top-left corner; the control's rectangle cuts off the
  // bitmap's last column and its last two rows.
  const HDC source = CreateCompatibleDC(item.hDC);
  const HGDIOBJ old = SelectObject(source, schematic_);
  BitBlt(item.hDC, area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0,
         0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<TForm1*>(creation->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->OnMessage(message, wParam, lParam);
  } catch (...) {
    // Nothing may leave a window procedure: Windows' code called it.
    self->host_.ReportError(std::current_exception());
    return 0;
  }
}

LRESULT CALLBACK TForm1::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(GetParent(field), GWLP_USERDATA));
  if (self == nullptr || self->editProc_ == nullptr)
    return DefWindowProcW(field, message, wParam, lParam);
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    const bool outer = self->leftClick_;
    self->leftClick_ = true;
    const LRESULT result = CallWindowProcW(self->editProc_, field, message, wParam, lParam);
    self->leftClick_ = outer;
    return result;
  }
  return CallWindowProcW(self->editProc_, field, message, wParam, lParam);
}

LRESULT CALLBACK TForm1::PictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(GetParent(picture), GWLP_USERDATA));
  if (self == nullptr || self->staticProc_ == nullptr)
    return DefWindowProcW(picture, message, wParam, lParam);
  if (message == WM_GETOBJECT) {
    static const std::wstring description = WideFromUtf8(form::kSchematicDescription);
    if (const LRESULT answer = AnswerPictureObject(picture, wParam, lParam, description))
      return answer;
  }
  return CallWindowProcW(self->staticProc_, picture, message, wParam, lParam);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CTLCOLORSTATIC:  // labels, and the result box: a read-only edit control
    case WM_CTLCOLOREDIT:
      return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
      DrawSchematic(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_ACTIVATE:
      // Back to the control that had the focus when the window was left.
      if (LOWORD(wParam) != WA_INACTIVE && activeControl_ < kControls.size() &&
          !IsIconic(window_)) {
        SetFocus(controls_[activeControl_]);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (activeControl_ < kControls.size()) SetFocus(controls_[activeControl_]);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        host_.MinimizeApplication();
        return 0;
      }
      break;
    case WM_CLOSE:
      host_.CloseMainWindow();
      return 0;
    case WM_NCDESTROY: {
      const HWND gone = std::exchange(window_, nullptr);
      SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
      return DefWindowProcW(gone, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace ldfo::win32
