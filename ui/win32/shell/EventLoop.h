#pragma once
// The program's one message loop.

#include <windows.h>

namespace ldfo::win32 {

// A look at each message before it is translated and dispatched; true when it has been dealt
// with and must go no further.
using PreTranslate = bool (*)(const MSG& message, void* context);

// Takes the next message without waiting, or waits for one (WaitMessage) when there is none;
// keyboard messages go through `preTranslate`, then TranslateMessage, then DispatchMessageW.
// Returns the quit message's exit code once it is taken.
int RunEventLoop(PreTranslate preTranslate, void* context);

}  // namespace ldfo::win32
