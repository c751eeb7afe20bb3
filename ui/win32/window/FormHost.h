#pragma once
// What the main window asks of the application shell that made it (ui/win32/shell): the window
// holds no behaviour of the application's own.

#include <exception>

namespace ldfo::win32 {

class FormHost {
 public:
  // The close request for the main window: Exit, the Close button, Alt+F4, the window menu.
  virtual void CloseMainWindow() = 0;
  // The main window's Minimize: the application as a whole goes to its taskbar entry.
  virtual void MinimizeApplication() = 0;
  // An error that escaped a click handler: shown to the user, and the program goes on.
  virtual void ReportError(std::exception_ptr error) = 0;

 protected:
  ~FormHost() = default;
};

}  // namespace ldfo::win32
