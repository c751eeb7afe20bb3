#pragma once
// An error box as the window shows it, and the ways a user dismisses one.

#include <string_view>

#include "tests/win32/driver/Run.h"

namespace ldfo::driver {

enum class Dismissal { Enter, Escape, OkClick, AltF4, CloseCommand };
std::string_view NameOf(Dismissal dismissal);

// Waits for the one box, checks it as an error box of the program with `message` as its text,
// and dismisses it the given way; then the window is usable again, with the focus where it
// was before. False when there was no box.
bool CheckErrorBox(Report& report, Run& run, std::string_view message, Dismissal dismissal,
                   std::string_view focusBefore);

}  // namespace ldfo::driver
