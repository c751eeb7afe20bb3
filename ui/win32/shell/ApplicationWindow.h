#pragma once
// The window that stands for the application as a whole: invisible, of zero size, made before
// the main window. It carries the taskbar entry with the application's title and icon, owns the
// main window (which so has no taskbar entry of its own) and the error boxes, and hears when
// Windows' settings change and when the session ends.

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

#include "ui/win32/window/FormHost.h"

namespace ldfo::win32 {

class ApplicationWindow final : public FormHost {
 public:
  explicit ApplicationWindow(HINSTANCE instance);
  ~ApplicationWindow();
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;

  HWND Handle() const { return window_; }
  // The title is the window's text: the taskbar entry shows it at once, and the error boxes
  // read it back from there.
  void SetTitle(std::wstring_view title);
  void SetMainWindow(HWND mainWindow) { mainWindow_ = mainWindow; }
  // The taskbar lists the visible windows without an owner: the entry appears once this window
  // is visible. Shown after the main window, so that the main window is on the screen first
  // and the first activation of the process is its own.
  void ShowTaskbarEntry();

  // The application goes to its taskbar entry: the main window is hidden, the entry shows the
  // application minimized. Without activation, the window behind keeps the focus.
  void Minimize(bool activate);
  // Back from the taskbar: the main window shows again where it was, and is active.
  void Restore();

  // FormHost
  void CloseMainWindow() override;
  void MinimizeApplication() override { Minimize(true); }
  void ReportError(std::exception_ptr error) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  HWND mainWindow_ = nullptr;
  HICON icons_[2] = {};
};

// The application's title as the window holds it, at most 255 characters.
std::wstring ApplicationTitle(HWND applicationWindow);

}  // namespace ldfo::win32
