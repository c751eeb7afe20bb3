#pragma once
// The launcher's show command: how the program's first window should appear.
//
// Launchers on some desktop platforms hand a new process a show-window value (open maximized,
// open minimized, ...). Linux launchers pass none: a desktop entry has no such key and start-up
// notification carries none, so the program always starts with ShowDefault. The mapping from a
// value to the window's state is kept here, in one place, for a launcher that one day does.

class QWidget;

namespace ldfo {

// The show-window values a launcher may give.
enum ShowCommand : int {
  ShowMaximized = 3,    // maximized, even though the window offers no Maximize button
  ShowMinNoActive = 7,  // minimized, leaving only the taskbar entry
  ShowDefault = 10,     // as the program itself shows it
};

// The value the launcher gave this process: on Linux always ShowDefault.
int LauncherShowCommand();

// Applies a show command to the main window after it has shown itself: ShowMaximized
// maximizes it, ShowMinNoActive minimizes it, every other value leaves it as it is.
void ApplyShowCommand(QWidget& mainWindow, int showCommand);

}  // namespace ldfo
