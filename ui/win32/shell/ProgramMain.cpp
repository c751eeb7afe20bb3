#include "ui/win32/shell/ProgramMain.h"

#include <exception>
#include <optional>

#include "calc/float/FloatUnit.h"
#include "ui/win32/shell/ApplicationWindow.h"
#include "ui/win32/shell/EventLoop.h"
#include "ui/win32/shell/RegionalSeparator.h"
#include "ui/win32/shell/ShowCommand.h"
#include "ui/win32/shell/errors/FatalErrorReport.h"
#include "ui/win32/text/WideText.h"
#include "ui/win32/window/Unit1.h"

namespace ldfo::win32 {

namespace {

bool FormKeys(const MSG& message, void* form) {
  return static_cast<TForm1*>(form)->PreTranslateMessage(message);
}

void ApplyShowCommand(ApplicationWindow& application, TForm1& form, int showCommand) {
  switch (showCommand) {
    case SW_SHOWMAXIMIZED:
      // Although the window offers no Maximize button: the launcher asked for it.
      ShowWindow(form.Handle(), SW_SHOWMAXIMIZED);
      break;
    case SW_SHOWMINNOACTIVE:
      application.Minimize(false);
      break;
    default:
      break;
  }
}

}  // namespace

[[gnu::noinline]] int RunProgram(HINSTANCE instance) {
  // The application window must outlive a fatal error's box, so it is made outside the block
  // that catches the errors of the later steps.
  std::optional<ApplicationWindow> application;
  int showCommand = SW_SHOWDEFAULT;
  try {
    ResetFloatUnit();
    showCommand = LauncherShowCommand();
    ReadRegionalSeparator();
    application.emplace(instance);
  } catch (...) {
    ReportFatalError(std::current_exception(), __builtin_return_address(0));
  }

  try {
    application->SetTitle(WideFromUtf8(LDFO_TITLE));
    std::optional<TForm1> form;
    form.emplace(instance, application->Handle(), *application);
    application->SetMainWindow(form->Handle());
    application->ShowTaskbarEntry();
    ApplyShowCommand(*application, *form, showCommand);
    const int exitCode = RunEventLoop(&FormKeys, &*form);
    application->SetMainWindow(nullptr);
    form.reset();
    return exitCode;
  } catch (...) {
    ReportFatalError(std::current_exception(), __builtin_return_address(0));
  }
}

}  // namespace ldfo::win32
