#pragma once
// The application's event loop and its end.

namespace ldfo {

// Handles events until the quit request arrives; returns the exit code it carries.
int RunEventLoop();

// Posts the quit request with exit code 0 behind the events already queued.
void RequestQuit();

}  // namespace ldfo
