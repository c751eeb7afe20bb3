#pragma once
// The end of a session as a Linux desktop tells it to a program: SIGTERM when the session or the
// system shuts down, SIGHUP when the terminal or the session it runs in goes away, SIGINT for
// Ctrl+C in a terminal. Each one closes the main window as its Close button does, and the
// program ends with exit code 0 instead of being killed.

class QWidget;

namespace ldfo {

// Catches the three signals from now on. Their handler only writes a byte into a pipe of its own
// (nothing else is safe inside a signal handler); a signal that comes before the main window
// exists waits there. Call it once, before the application object is made.
void CatchSessionEndSignals();

// Closes mainWindow, by QWidget::close() on the event loop's thread, when one of the signals has
// come or comes. Does nothing if CatchSessionEndSignals() has not run or could not make its pipe.
void CloseOnSessionEnd(QWidget& mainWindow);

}  // namespace ldfo
