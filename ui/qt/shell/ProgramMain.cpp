#include "ui/qt/shell/ProgramMain.h"

#include <QApplication>
#include <QWidget>
#include <exception>
#include <optional>

#include "calc/float/FloatUnit.h"
#include "ui/qt/shell/Application.h"
#include "ui/qt/shell/ApplicationIdentity.h"
#include "ui/qt/shell/DisplayConnection.h"
#include "ui/qt/shell/EventLoop.h"
#include "ui/qt/shell/MainWindowQuit.h"
#include "ui/qt/shell/RegionalSeparator.h"
#include "ui/qt/shell/SessionEndSignals.h"
#include "ui/qt/shell/ShowCommand.h"
#include "ui/qt/shell/errors/CodeAddress.h"
#include "ui/qt/shell/errors/FatalErrorReport.h"
#include "ui/qt/shell/taskbar/ApplicationWindow.h"

namespace ldfo {

int RunProgram(const char* programName, const ProgramParts& parts) {
  // The application object must outlive a fatal error's box, so it is made outside the block
  // that catches the errors of the later steps.
  std::optional<Application> app;
  int showCommand = ShowDefault;
  try {
    ResetFloatUnit();
    // From the start: a session that ends while the program is still starting ends it as soon
    // as its window is there.
    CatchSessionEndSignals();
    showCommand = LauncherShowCommand();
    ReadRegionalSeparator();
    if (parts.preparePlatform) parts.preparePlatform();
    RequireDisplay();
    app.emplace(programName, parts.mainIcon);
  } catch (...) {
    ReportFatalError(std::current_exception(), CallerAddress());
  }

  try {
    // Where the desktop lists windows by their titles, the taskbar entry is a window of its own,
    // made before the main window, which it then stands for.
    std::unique_ptr<ApplicationWindow> applicationWindow;
    if (ApplicationWindow::WantedHere())
      applicationWindow =
          std::make_unique<ApplicationWindow>(ApplicationTitle(), QApplication::windowIcon());
    std::unique_ptr<QWidget> mainWindow = parts.createMainWindow();
    ApplyShowCommand(*mainWindow, showCommand);
    new MainWindowQuit(mainWindow.get());  // owned by the window
    CloseOnSessionEnd(*mainWindow);
    const int exitCode = RunEventLoop();
    mainWindow.reset();
    applicationWindow.reset();
    return exitCode;
  } catch (...) {
    ReportFatalError(std::current_exception(), CallerAddress());
  }
}

}  // namespace ldfo
