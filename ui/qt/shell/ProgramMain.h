#pragma once
// The program's main routine: start-up in its fixed order, the event loop, the end.

#include <QIcon>
#include <functional>
#include <memory>

class QWidget;

namespace ldfo {

struct ProgramParts {
  // Runs just before the application object is created (Qt reads its screen scaling then).
  std::function<void()> preparePlatform;
  // Makes the icon of the taskbar entry; called by the application object once it exists.
  std::function<QIcon()> mainIcon;
  // Creates the main window, which shows itself at the end of its construction.
  std::function<std::unique_ptr<QWidget>()> createMainWindow;
};

// 1. resets the floating-point unit; 2. takes the launcher's show command; 3. reads the decimal
// separator from the numeric locale; 4. makes sure the X11 display answers (DisplayConnection.h)
// and creates the application object with its icon (the title "Ld & Fo" is its caption for
// error boxes from then on); 5-6. creates the main window; 7. applies the show command; 8. runs the event loop until the main window is closed; 9. ends
// with exit code 0, destroying the window first and the application object after it.
//
// An error that escapes any of these steps is reported by ReportFatalError and the process ends
// with exit code 1. Before the application object exists the report goes to the standard error
// stream only, since no box can be shown without one.
int RunProgram(const char* programName, const ProgramParts& parts);

}  // namespace ldfo
