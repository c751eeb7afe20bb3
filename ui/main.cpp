// Ld & Fo: the motional inductance and series resonance of a quartz crystal, from two
// frequencies measured in the test oscillator.

#include <QtGlobal>
#include <memory>

#include "ErrorReport.h"
#include "HandlerConnection.h"
#include "ProgramMain.h"
#include "Unit1.h"
#include "WindowPlatform.h"

int main(int argc, char** argv) {
  // The crystal icon of the taskbar entry lives in the window's resources; they must be
  // registered before the application object loads it.
  Q_INIT_RESOURCE(ldfo);
  // Errors escaping the window's click handlers are shown in the error box.
  SetHandlerErrorReporter(&ldfo::ReportError);

  ldfo::ProgramParts parts;
  parts.preparePlatform = &PrepareWindowPlatform;
  parts.mainIconPath = QStringLiteral(":/MAINICON");
  parts.createMainWindow = [] { return std::make_unique<TForm1>(); };
  // Only the program's name: the program takes no command line.
  return ldfo::RunProgram(argc > 0 ? argv[0] : nullptr, parts);
}
