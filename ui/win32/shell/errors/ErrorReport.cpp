#include "ui/win32/shell/errors/ErrorReport.h"

#include <optional>
#include <vector>

#include "calc/ErrorBoxText.h"
#include "calc/ErrorDescription.h"
#include "calc/float/FloatUnit.h"
#include "ui/win32/shell/ApplicationWindow.h"
#include "ui/win32/shell/errors/BoxMonitor.h"
#include "ui/win32/text/WideText.h"

namespace ldfo::win32 {

namespace {

// The top-level windows of this thread that the box is to hold off.
BOOL CALLBACK CollectEnabled(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// While the box is open, the application window (which the box is centred with) stands on the
// monitor where the user works, if the active window is on another one.
class MonitorOfWork {
 public:
  MonitorOfWork(HWND applicationWindow, HWND active) : window_(applicationWindow) {
    if (active == nullptr) return;
    const HMONITOR work = MonitorFromWindow(active, MONITOR_DEFAULTTONEAREST);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(work, &monitor)) return;
    const std::optional<POINT> place = BoxHomeWhileOpen(
        work == MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), monitor.rcMonitor);
    if (!place || !GetWindowRect(window_, &home_)) return;
    moved_ = true;
    SetWindowPos(window_, nullptr, place->x, place->y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ~MonitorOfWork() {
    if (moved_)
      SetWindowPos(window_, nullptr, home_.left, home_.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  MonitorOfWork(const MonitorOfWork&) = delete;
  MonitorOfWork& operator=(const MonitorOfWork&) = delete;

 private:
  HWND window_;
  RECT home_{};
  bool moved_ = false;
};

}  // namespace

std::wstring ErrorBoxText(std::string_view message) {
  std::string text;
  AppendErrorBoxText(text, message);
  return WideFromUtf8(text);
}

void ReportError(HWND applicationWindow, const std::exception_ptr& error) {
  const ErrorDescription description = DescribeError(error);
  // The fault's conditions may still stand in the unit; the next calculation starts clean.
  if (description.processorFault) ResetFloatUnit();
  // A press that holds the mouse (a button half pressed, a selection being dragged) ends.
  if (const HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  if (description.silent) return;

  const std::wstring text = ErrorBoxText(description.message);
  const std::wstring caption = ApplicationTitle(applicationWindow);
  const HWND active = GetActiveWindow();

  std::vector<HWND> disabled;
  {
    const MonitorOfWork monitor(applicationWindow, active);
    EnumThreadWindows(GetCurrentThreadId(), &CollectEnabled, reinterpret_cast<LPARAM>(&disabled));
    for (HWND window : disabled) EnableWindow(window, FALSE);
    MessageBoxW(applicationWindow, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
    for (HWND window : disabled)
      if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  if (active != nullptr && IsWindow(active) && IsWindowVisible(active)) SetActiveWindow(active);
}

}  // namespace ldfo::win32
