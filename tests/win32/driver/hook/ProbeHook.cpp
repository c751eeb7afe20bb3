// The driver's hook inside ldfo.exe (see ProbeChannel.h). It runs on the program's user-interface
// thread, between two of its messages, and changes nothing of the program's own state but what
// a request names.

#include <windows.h>

#include "tests/win32/driver/hook/ProbeChannel.h"

namespace {

using namespace ldfo::driver::probe;

// The window's big icon, the one of the taskbar and the task switcher, as black, white and other
// pixels: the colour image where the icon has one, drawn over by nothing (its mask aside).
void ReadIcon(Channel& channel) {
  // Zero stands for no icon, so each way out before the pixels are read already leaves the right
  // answer.
  channel.iconWidth = channel.iconHeight = 0;
  HICON icon = reinterpret_cast<HICON>(SendMessageW(channel.window, WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(channel.window, GCLP_HICON));
  ICONINFO info{};
  // GetIconInfo makes copies of the two bitmaps, which belong to the caller and are deleted below.
  // The icon stays the window's.
  if (!icon || !GetIconInfo(icon, &info)) return;
  BITMAP bitmap{};
  // A picture wider or higher than 64 would not fit the channel's array; it is reported as no
  // icon.
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) &&
      bitmap.bmWidth <= kIconMaximum && bitmap.bmHeight <= kIconMaximum) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;  // top-down
    format.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel is one DWORD and rows have no padding, so x 3, y 2 of a picture 32 wide
    // is bits[67].
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // Static, to keep 16 KB off the stack of the program's thread.
    static DWORD bits[kIconMaximum * kIconMaximum];
    HDC dc = GetDC(nullptr);
    if (GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), bits, &format,
                  DIB_RGB_COLORS) == bitmap.bmHeight) {
      channel.iconWidth = bitmap.bmWidth;
      channel.iconHeight = bitmap.bmHeight;
      for (int i = 0; i < bitmap.bmWidth * bitmap.bmHeight; ++i) {
        // The top byte is no part of the colour: 0xFF000000 counts as black.
        const DWORD rgb = bits[i] & 0xFFFFFF;
        channel.iconPixels[i] = rgb == 0 ? kBlack : rgb == 0xFFFFFF ? kWhite : kOther;
      }
    }
    ReleaseDC(nullptr, dc);
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
}

void Answer(WPARAM request, LONG number) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kChannelName);
  if (!mapping) return;
  auto* channel = static_cast<Channel*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0,
                                                      sizeof(Channel)));
  // A request sent again carries the same number and is not carried out twice, but the event below
  // is still set for it.
  if (channel && channel->answered != number) {
    if (request == kMenuStates) {
      // FALSE asks for the menu as it is; TRUE would reset it to the default one.
      HMENU menu = GetSystemMenu(channel->window, FALSE);
      channel->menuFound = menu != nullptr;
      for (int i = 0; i < 6; ++i)
        channel->menuStates[i] = menu ? GetMenuState(menu, kMenuCommands[i], MF_BYCOMMAND)
                                      : 0xFFFFFFFFu;
    } else if (request == kSetDecimal) {
      SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, channel->decimal);
    } else if (request == kIcon) {
      ReadIcon(*channel);
    }
    // The number goes in last, so that whoever sees it finds the whole answer already written.
    InterlockedExchange(&channel->answered, number);
  }
  if (channel) UnmapViewOfFile(channel);
  CloseHandle(mapping);
  if (HANDLE answered = OpenEventW(EVENT_MODIFY_STATE, FALSE, kAnsweredEvent)) {
    SetEvent(answered);
    CloseHandle(answered);
  }
}

// The channel, mapped once for the key presses, which come many.
Channel* KeyChannel() {
  // Runs on the first call only, and its result is kept, a null one too.
  static Channel* channel = [] {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kChannelName);
    if (!mapping) return static_cast<Channel*>(nullptr);
    return static_cast<Channel*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(Channel)));
  }();
  return channel;
}

void NoteKey(const MSG& message) {
  Channel* channel = KeyChannel();
  if (!channel) return;
  // The count is also the next free place: the 32nd press goes to index 31, and later ones are
  // dropped until the count is set back.
  const LONG at = channel->seenCount;
  if (at < 0 || at >= kSeenKeyMaximum) return;
  // GetKeyState goes by the messages this thread has taken, not by the keyboard at this instant; a
  // negative value means held.
  channel->seen[at] = {message.message, message.wParam, GetKeyState(VK_MENU) < 0,
                       GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0};
  // Raised only once the entry is complete, so a reader never counts a half-written one.
  InterlockedExchange(&channel->seenCount, at + 1);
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
  // A message only peeked at stays in the queue and comes by again; counting removals alone notes
  // each key once.
  if (code == HC_ACTION && removal == PM_REMOVE) {
    if (message->message == requestMessage && message->hwnd == nullptr)
      Answer(message->wParam, static_cast<LONG>(message->lParam));
    else if (message->message == WM_KEYUP && message->wParam == kMarkerKey)
      MarkerSeen();
    else if ((message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) &&
             message->wParam != kMarkerKey)
      NoteKey(*message);
  }
  // Passed on whatever the message was, so that other hooks still get it.
  return CallNextHookEx(nullptr, code, removal, lParam);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
