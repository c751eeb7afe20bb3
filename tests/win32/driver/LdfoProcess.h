#pragma once
// One start of ldfo.exe, up to its end: the process, its windows as Windows lists them, and its
// exit code. A process still running when this object goes is ended, so that one failed case
// does not leave its window in the way of the next.

#include <windows.h>

#include <string>
#include <vector>

namespace ldfo::driver {

// No show command in the start-up record: the program gets SW_SHOWDEFAULT.
inline constexpr int kNoShowCommand = -1;

class LdfoProcess {
 public:
  // Starts the program as a launcher does, with the show command in its start-up record
  // (STARTF_USESHOWWINDOW) unless kNoShowCommand.
  LdfoProcess(const std::wstring& program, int showCommand = kNoShowCommand);
  ~LdfoProcess();
  LdfoProcess(const LdfoProcess&) = delete;
  LdfoProcess& operator=(const LdfoProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return process_; }

  // The main window, of class TForm1, once it exists (waits for it); nullptr if it never came.
  HWND Form();
  // The window that owns the main window: the application's window with the taskbar entry.
  HWND ApplicationWindow();
  // The program's user-interface thread: the main window's.
  DWORD UiThread();
  // The message boxes (class #32770) of the program, visible ones only.
  std::vector<HWND> Boxes() const;
  // The one box, once exactly one is shown (waits for it); nullptr otherwise.
  HWND WaitForBox();
  bool WaitForNoBox();

  // Waits for the process to end; its exit code, or STILL_ACTIVE if it did not.
  DWORD WaitForExit(DWORD milliseconds);
  bool Running() const;

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
  HWND form_ = nullptr;
};

// The windows of a process at the top of the desktop, of one class (all classes if empty).
std::vector<HWND> TopLevelWindows(DWORD processId, const std::wstring& className);
std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

}  // namespace ldfo::driver
