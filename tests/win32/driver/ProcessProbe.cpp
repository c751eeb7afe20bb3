/*
 * Puts a hook into the program's thread and trades questions and answers with it through a named
 * block of shared memory, two named events and a registered message. A request's inputs go into
 * the block first, then Ask posts the numbered request, and the answer is read only after that
 * number has come back in the block. FlushInput presses a marker key and waits on the second event
 * instead. All requests share the one block, so one must end before the next begins.
 */
#include "tests/win32/driver/ProcessProbe.h"

#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Wait.h"
#include "tests/win32/driver/hook/ProbeChannel.h"

namespace ldfo::driver {

namespace {

int IndexOf(UINT command) {
  for (int i = 0; i < 6; ++i)
    if (probe::kMenuCommands[i] == command) return i;
  return -1;
}

}  // namespace

bool MenuStates::Has(UINT command) const {
  const int i = IndexOf(command);
  return i >= 0 && states[static_cast<std::size_t>(i)] != 0xFFFFFFFFu;
}

// Has must come first: the mark of an absent entry has the grayed bits set too, as 0xFFFFFFFF &
// (MF_GRAYED | MF_DISABLED) is 3.
bool MenuStates::Grayed(UINT command) const {
  return Has(command) && (states[static_cast<std::size_t>(IndexOf(command))] &
                          (MF_GRAYED | MF_DISABLED)) != 0;
}

ProcessProbe::ProcessProbe(const std::wstring& hookLibrary, DWORD threadId)
    : threadId_(threadId) {
  mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                sizeof(probe::Channel), probe::kChannelName);
  if (mapping_) view_ = MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(probe::Channel));
  // Both events start unsignalled and reset themselves when a wait takes them.
  answered_ = CreateEventW(nullptr, FALSE, FALSE, probe::kAnsweredEvent);
  inputSeen_ = CreateEventW(nullptr, FALSE, FALSE, probe::kInputSeenEvent);
  requestMessage_ = RegisterWindowMessageW(probe::kRequestMessage);
  // No thread, no hook: thread 0 would hook every thread of the desktop, the driver's own too.
  if (threadId_ == 0) return;
  library_ = LoadLibraryW(hookLibrary.c_str());
  // If anything is lacking here hook_ stays null, and Ask and FlushInput then return false at
  // once.
  if (!library_ || !view_ || !answered_ || !inputSeen_) return;
  auto procedure = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(library_, "ProbeGetMessage")));
  if (procedure) hook_ = SetWindowsHookExW(WH_GETMESSAGE, procedure, library_, threadId_);
}

ProcessProbe::~ProcessProbe() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (library_) FreeLibrary(library_);
  if (view_) UnmapViewOfFile(view_);
  for (HANDLE handle : {mapping_, answered_, inputSeen_})
    if (handle) CloseHandle(handle);
}

bool ProcessProbe::FlushInput() { return FlushInput(nullptr); }

bool ProcessProbe::FlushInput(HANDLE process) {
  if (!hook_) return false;
  // A signal left by an earlier flush that timed out would end this wait before the new marker
  // arrives.
  ResetEvent(inputSeen_);
  Press(probe::kMarkerKey);
  const HANDLE ends[] = {inputSeen_, process};
  const DWORD count = process != nullptr ? 2 : 1;
  // With two handles the results 0 and 1 count as success, so the process ending gives true as
  // well; a timeout (258) or a failed wait gives false.
  return WaitForMultipleObjects(count, ends, FALSE, kWaitMilliseconds) < WAIT_OBJECT_0 + count;
}

void ProcessProbe::ClearSeenKeys() {
  if (auto* channel = static_cast<probe::Channel*>(view_))
    InterlockedExchange(&channel->seenCount, 0);
}

std::vector<probe::SeenKey> ProcessProbe::SeenKeys() const {
  auto* channel = static_cast<probe::Channel*>(view_);
  if (!channel) return {};
  // Exchanging 0 for 0 reads the count without changing it. The count may pass the array's size,
  // so the copy stops at kSeenKeyMaximum.
  const LONG count = InterlockedCompareExchange(&channel->seenCount, 0, 0);
  return {channel->seen, channel->seen + (count < probe::kSeenKeyMaximum ? count
                                                                         : probe::kSeenKeyMaximum)};
}

bool ProcessProbe::Ask(WPARAM request) {
  if (!hook_) return false;
  auto* channel = static_cast<probe::Channel*>(view_);
  // A late answer to an earlier request carries a lower number and is not taken for this one.
  const LONG number = ++requests_;
  // The hook is loaded into the program when its thread next takes a message, so the first
  // request may come before it is there to see one: ask again until it answers.
  const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
  while (GetTickCount64() < deadline) {
    if (!PostThreadMessageW(threadId_, requestMessage_, request, number)) return false;
    WaitForSingleObject(answered_, 500);
    if (InterlockedCompareExchange(&channel->answered, 0, 0) == number) return true;
  }
  return false;
}

std::optional<MenuStates> ProcessProbe::SystemMenu(HWND window) {
  auto* channel = static_cast<probe::Channel*>(view_);
  if (!channel) return std::nullopt;
  // Written before Ask, since the posted message carries only the request and its number.
  channel->window = window;
  if (!Ask(probe::kMenuStates) || !channel->menuFound) return std::nullopt;
  MenuStates states{};
  for (std::size_t i = 0; i < states.states.size(); ++i) states.states[i] = channel->menuStates[i];
  return states;
}

std::optional<IconPixels> ProcessProbe::Icon(HWND window) {
  auto* channel = static_cast<probe::Channel*>(view_);
  if (!channel) return std::nullopt;
  channel->window = window;
  if (!Ask(probe::kIcon) || channel->iconWidth == 0) return std::nullopt;
  IconPixels icon;
  icon.width = channel->iconWidth;
  icon.height = channel->iconHeight;
  icon.pixels.assign(channel->iconPixels, channel->iconPixels + icon.width * icon.height);
  return icon;
}

bool ProcessProbe::SetDecimalInProgram(wchar_t decimal) {
  auto* channel = static_cast<probe::Channel*>(view_);
  if (!channel) return false;
  channel->decimal[0] = decimal;
  channel->decimal[1] = L'\0';
  return Ask(probe::kSetDecimal);
}

}  // namespace ldfo::driver
