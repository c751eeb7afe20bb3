// Ld & Fo: the motional inductance and series resonance of a quartz crystal, from two
// frequencies measured in the test oscillator.

#include <QtGlobal>
#include <memory>

#include "ui/qt/shell/ProgramMain.h"
#include "ui/qt/shell/errors/ErrorReport.h"
#include "ui/qt/window/HandlerConnection.h"
#include "ui/qt/window/PictureResource.h"
#include "ui/qt/window/Unit1.h"
#include "ui/qt/window/WindowPlatform.h"

int main(int argc, char** argv) {
  // The crystal icon of the taskbar entry lives in the window's resources; they must be
  // registered before the application object loads it.
  Q_INIT_RESOURCE(ldfo);
  // Errors escaping the window's click handlers are shown in the error box.
  ldfo::SetHandlerErrorReporter(&ldfo::ReportError);

  ldfo::ProgramParts parts;
  parts.preparePlatform = &ldfo::PrepareWindowPlatform;
  parts.mainIcon = [] { return ldfo::ResourceIcon(QStringLiteral(":/MAINICON")); };
  parts.createMainWindow = [] { return std::make_unique<ldfo::TForm1>(); };
  // Only the program's name: the program takes no command line.
  return ldfo::RunProgram(argc > 0 ? argv[0] : nullptr, parts);
}
