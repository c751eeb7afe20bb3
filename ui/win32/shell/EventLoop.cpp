/*
 * Drains the thread's message queue, sleeping only when it is empty, until WM_QUIT ends the loop.
 */
#include "ui/win32/shell/EventLoop.h"

namespace ldfo::win32 {

int RunEventLoop(PreTranslate preTranslate, void* context) {
  MSG message{};
  for (;;) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    // Tested before the hook, which therefore cannot swallow the quit.
    if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
    if (preTranslate != nullptr && preTranslate(message, context)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace ldfo::win32
