#pragma once
// The close request for the main window, under the name the Exit command uses.

class QWidget;

namespace ldfo {

// Hides and closes the window without asking anything: no confirmation, no handler that could
// refuse. For the main window this ends the program (MainWindowQuit, RequestQuit).
void CloseMainWindow(QWidget& mainWindow);

}  // namespace ldfo
