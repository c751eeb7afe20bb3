// The driver's hook inside ldfo.exe (see ProbeChannel.h). It runs on the program's user-interface
// thread, between two of its messages, and changes nothing of the program's own state but what
// a request names.

#include <windows.h>

#include "tests/win32/driver/hook/ProbeChannel.h"

namespace {

using namespace ldfo::driver::probe;

void Answer(WPARAM request, LONG number) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kChannelName);
  if (!mapping) return;
  auto* channel = static_cast<Channel*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0,
                                                      sizeof(Channel)));
  if (channel && channel->answered != number) {
    if (request == kMenuStates) {
      HMENU menu = GetSystemMenu(channel->window, FALSE);
      channel->menuFound = menu != nullptr;
      for (int i = 0; i < 6; ++i)
        channel->menuStates[i] = menu ? GetMenuState(menu, kMenuCommands[i], MF_BYCOMMAND)
                                      : 0xFFFFFFFFu;
    } else if (request == kSetDecimal) {
      SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, channel->decimal);
    }
    InterlockedExchange(&channel->answered, number);
  }
  if (channel) UnmapViewOfFile(channel);
  CloseHandle(mapping);
  if (HANDLE answered = OpenEventW(EVENT_MODIFY_STATE, FALSE, kAnsweredEvent)) {
    SetEvent(answered);
    CloseHandle(answered);
  }
}

void MarkerSeen() {
  if (HANDLE seen = OpenEventW(EVENT_MODIFY_STATE, FALSE, kInputSeenEvent)) {
    SetEvent(seen);
    CloseHandle(seen);
  }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeGetMessage(int code, WPARAM removal,
                                                                  LPARAM lParam) {
  static const UINT requestMessage = RegisterWindowMessageW(kRequestMessage);
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && removal == PM_REMOVE) {
    if (message->message == requestMessage && message->hwnd == nullptr)
      Answer(message->wParam, static_cast<LONG>(message->lParam));
    else if (message->message == WM_KEYUP && message->wParam == kMarkerKey)
      MarkerSeen();
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
