#pragma once
// The driver's side of its hook in ldfo.exe (hook/ProbeChannel.h): installs it on the program's
// user-interface thread, asks it questions and waits for its answers.

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/win32/driver/hook/ProbeChannel.h"

namespace ldfo::driver {

struct MenuStates {
  // GetMenuState of SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE;
  // 0xFFFFFFFF where the menu has no such entry.
  std::array<UINT, 6> states;
  bool Has(UINT command) const;
  bool Grayed(UINT command) const;
};

// An icon as black, white and other pixels, row by row from the top.
struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // 0 white, 1 black, 2 any other colour
  bool Black(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] == 1; }
  bool White(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] == 0; }
};

class ProcessProbe {
 public:
  ProcessProbe(const std::wstring& hookLibrary, DWORD threadId);
  ~ProcessProbe();
  ProcessProbe(const ProcessProbe&) = delete;
  ProcessProbe& operator=(const ProcessProbe&) = delete;

  bool Installed() const { return hook_ != nullptr; }
  // Sends the marker key and waits until the program has taken it from its input queue: every
  // key and click sent before it has then been handled, and what did not happen will not.
  bool FlushInput();
  // The same, also ending when `process` does (a key that ends the program leaves no one to take
  // the marker).
  bool FlushInput(HANDLE process);
  // The key presses the program takes from its queue, from now on (hook/ProbeChannel.h).
  void ClearSeenKeys();
  std::vector<probe::SeenKey> SeenKeys() const;
  // The system menu of one of the program's windows, as the program itself holds it.
  std::optional<MenuStates> SystemMenu(HWND window);
  // The big icon of one of the program's windows, as the program holds it for the taskbar and
  // the task switcher (WM_GETICON, else its class's icon).
  std::optional<IconPixels> Icon(HWND window);
  // The user's decimal symbol as the program's own copy of the regional settings gives it.
  bool SetDecimalInProgram(wchar_t decimal);

 private:
  bool Ask(WPARAM request);

  DWORD threadId_;
  HMODULE library_ = nullptr;
  HHOOK hook_ = nullptr;
  HANDLE mapping_ = nullptr;
  void* view_ = nullptr;
  HANDLE answered_ = nullptr;
  HANDLE inputSeen_ = nullptr;
  UINT requestMessage_ = 0;
  LONG requests_ = 0;
};

}  // namespace ldfo::driver
