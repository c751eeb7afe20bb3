/*
 * Maps a key press to a decision that the caller carries out; a move of the focus then takes its
 * target index from the wrapping step below.
 */
#include "ui/win32/window/KeyRouting.h"

namespace ldfo::win32 {

KeyRoute RouteKeyDown(FocusKind focus, unsigned virtualKey, Modifiers modifiers) {
  if (focus == FocusKind::Other || modifiers.alt) return KeyRoute::PassOn;
  switch (virtualKey) {
    case kKeyTab:
      // Ctrl is tested before Shift, so Ctrl+Shift+Tab is swallowed too.
      if (modifiers.control) return KeyRoute::Swallow;
      return modifiers.shift ? KeyRoute::FocusPrevious : KeyRoute::FocusNext;
    case kKeyReturn:
      // Not even a character: a single-line edit field would answer a CR with a beep.
      if (focus == FocusKind::Button && !modifiers.shift && !modifiers.control)
        return KeyRoute::ClickFocused;
      return KeyRoute::Swallow;
    case kKeyEscape:
      return KeyRoute::Swallow;
    case kKeyRight:
    case kKeyDown:
      return focus == FocusKind::Button ? KeyRoute::FocusNext : KeyRoute::PassOn;
    case kKeyLeft:
    case kKeyUp:
      return focus == FocusKind::Button ? KeyRoute::FocusPrevious : KeyRoute::PassOn;
    default:
      return KeyRoute::PassOn;
  }
}

std::size_t CycleNeighbour(std::size_t index, std::size_t count, bool forward) {
  // An empty cycle would otherwise divide by zero.
  if (count == 0) return 0;
  // Adding count before subtracting keeps the unsigned value from wrapping: index 0 of 3 going
  // back gives (0 + 3 - 1) % 3 = 2.
  return forward ? (index + 1) % count : (index + count - 1) % count;
}

}  // namespace ldfo::win32
