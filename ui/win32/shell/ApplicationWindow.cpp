#include "ui/win32/shell/ApplicationWindow.h"

#include <stdexcept>

#include "ResourceNames.h"
#include "ui/win32/shell/RegionalSeparator.h"
#include "ui/win32/shell/errors/ErrorReport.h"

namespace ldfo::win32 {

namespace {

constexpr wchar_t kClassName[] = L"LdFoApplication";
// Posted to itself when the application window is activated: the main window takes over.
constexpr UINT kActivateMain = WM_APP + 1;

}  // namespace

std::wstring ApplicationTitle(HWND applicationWindow) {
  wchar_t title[256] = {};
  const int length = GetWindowTextW(applicationWindow, title, 256);
  return std::wstring(title, static_cast<std::size_t>(length > 0 ? length : 0));
}

ApplicationWindow::ApplicationWindow(HINSTANCE instance) {
  icons_[0] =
      static_cast<HICON>(LoadImageW(instance, LDFO_MAIN_ICON, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  icons_[1] = static_cast<HICON>(LoadImageW(instance, LDFO_MAIN_ICON, IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &ApplicationWindow::WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = icons_[0];
  windowClass.hIconSm = icons_[1];
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  if (RegisterClassExW(&windowClass) == 0)
    throw std::runtime_error("The application window's class cannot be registered");

  // At the centre of the primary screen, so that the boxes it owns are centred there, and of
  // zero size, so that nothing of it is seen; made visible by ShowTaskbarEntry.
  const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
  window_ = CreateWindowExW(0, kClassName, L"",
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            x, y, 0, 0, nullptr, nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("The application window cannot be created");
  for (int size : {ICON_BIG, ICON_SMALL})
    if (HICON icon = icons_[size == ICON_BIG ? 0 : 1])
      SendMessageW(window_, WM_SETICON, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(icon));
  // The taskbar entry's menu: Restore, Minimize and Close.
  if (HMENU menu = GetSystemMenu(window_, FALSE))
    for (UINT command : {SC_MAXIMIZE, SC_SIZE, SC_MOVE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}

ApplicationWindow::~ApplicationWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  for (HICON icon : icons_)
    if (icon != nullptr) DestroyIcon(icon);
}

void ApplicationWindow::SetTitle(std::wstring_view title) {
  const std::wstring text(title);
  SetWindowTextW(window_, text.c_str());
}

void ApplicationWindow::ShowTaskbarEntry() {
  // Without activation: the main window, shown already, keeps it.
  if (!IsWindowVisible(window_)) ShowWindow(window_, SW_SHOWNA);
}

void ApplicationWindow::Minimize(bool activate) {
  if (mainWindow_ != nullptr) ShowWindow(mainWindow_, SW_HIDE);
  ShowWindow(window_, activate ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
}

void ApplicationWindow::Restore() {
  ShowWindow(window_, SW_RESTORE);
  if (mainWindow_ == nullptr) return;
  // A main window that was itself minimized (by a launcher's show command, say) comes back
  // restored; otherwise as it was, maximized included.
  ShowWindow(mainWindow_, IsIconic(mainWindow_) ? SW_RESTORE : SW_SHOW);
  SetActiveWindow(mainWindow_);
}

void ApplicationWindow::CloseMainWindow() {
  // Asks nothing: the window goes, and the quit request follows the messages already queued.
  if (mainWindow_ != nullptr) ShowWindow(mainWindow_, SW_HIDE);
  PostQuitMessage(0);
}

void ApplicationWindow::ReportError(std::exception_ptr error) {
  win32::ReportError(window_, error);
}

LRESULT CALLBACK ApplicationWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<ApplicationWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return self->OnMessage(message, wParam, lParam);
  } catch (...) {
    self->ReportError(std::current_exception());
    return 0;
  }
}

LRESULT ApplicationWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WININICHANGE:
      // Whatever changed: the decimal symbol may have.
      RereadRegionalSeparator();
      break;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          Minimize(true);
          return 0;
        case SC_RESTORE:
          Restore();
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
      // The taskbar entry activated the application: the main window is the one to work in.
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
        PostMessageW(window_, kActivateMain, 0, 0);
      break;
    case kActivateMain:
      if (mainWindow_ != nullptr && IsWindowVisible(mainWindow_) && IsWindowEnabled(mainWindow_) &&
          GetActiveWindow() == window_)
        SetActiveWindow(mainWindow_);
      return 0;
    case WM_CLOSE:
      CloseMainWindow();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The session ends: nothing is kept, so the process goes at once, as after Exit.
      if (wParam != FALSE) ExitProcess(0);
      return 0;
    case WM_NCDESTROY: {
      const HWND gone = window_;
      window_ = nullptr;
      SetWindowLongPtrW(gone, GWLP_USERDATA, 0);
      return DefWindowProcW(gone, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace ldfo::win32
