#pragma once
// What the driver and its hook inside ldfo.exe share: a small block of named shared memory for
// a question and its answer, the events that say an answer is there, and the message that asks.
//
// Some things can be asked of a window only inside its own process: under Wine a menu handle
// belongs to the process that made it (GetSystemMenu of another process's window gives
// nothing), and each process keeps its own copy of the regional settings, which only a change
// made in it renews. The hook (a WH_GETMESSAGE hook of ldfo.exe's user-interface thread, which
// Windows loads into that process) answers such questions there, between two of the program's
// messages, and says when it has seen a marker key come out of the program's input queue.

#include <windows.h>

namespace ldfo::driver::probe {

inline constexpr wchar_t kChannelName[] = L"Local\\LdfoUiDriverProbe";
inline constexpr wchar_t kAnsweredEvent[] = L"Local\\LdfoUiDriverAnswered";
inline constexpr wchar_t kInputSeenEvent[] = L"Local\\LdfoUiDriverInputSeen";
// Posted to the program's thread; its wParam is a Request, its lParam the request's number.
inline constexpr wchar_t kRequestMessage[] = L"LdfoUiDriverRequest";
// A key no keyboard has and no control answers: when its release leaves the program's queue,
// every input sent before it has been taken and handled.
inline constexpr WORD kMarkerKey = VK_F24;

enum Request : WPARAM {
  kMenuStates = 1,  // the GetMenuState of each command below in window's system menu
  kSetDecimal = 2,  // SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal)
  kIcon = 3,        // the pixels of window's big icon (WM_GETICON, else its class's)
};

// An icon's pixels as the channel carries them, row by row from the top.
inline constexpr int kIconMaximum = 64;
enum IconPixel : BYTE { kWhite = 0, kBlack = 1, kOther = 2 };

// A key press the program took from its input queue, with the modifiers as the program saw them
// held then (its GetKeyState). Under Wine a chord sent as one SendInput can arrive taken apart:
// when a window of the program gains the X focus, Wine's X11 driver sets the state of Alt, Ctrl
// and Shift to what the X server says of the real keyboard (its KeymapNotify), releasing a
// modifier that SendInput holds; the key then arrives alone.
struct SeenKey {
  UINT message;  // WM_KEYDOWN or WM_SYSKEYDOWN
  WPARAM key;
  BOOL alt, control, shift;
};
inline constexpr LONG kSeenKeyMaximum = 32;

// The system menu's commands, in the order of Channel::menuStates.
inline constexpr UINT kMenuCommands[] = {SC_RESTORE, SC_MOVE,     SC_SIZE,
                                         SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};

struct Channel {
  HWND window;
  wchar_t decimal[4];
  BOOL menuFound;
  UINT menuStates[6];  // 0xFFFFFFFF: not in the menu
  int iconWidth;   // 0: the window has no icon
  int iconHeight;
  BYTE iconPixels[kIconMaximum * kIconMaximum];
  // The number of the last request answered; each request carries its number as its lParam,
  // so that a request sent again while the first one is still on its way is answered once.
  LONG answered;
  // The key presses taken since the driver last set seenCount to 0, the first kSeenKeyMaximum.
  LONG seenCount;
  SeenKey seen[kSeenKeyMaximum];
};

}  // namespace ldfo::driver::probe
