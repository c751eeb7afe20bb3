#pragma once
// A Windows error code in the words the Linux build uses for the same failure ("No such file or
// directory", "Permission denied", ...), so that a message reads the same on both; a failure
// only Windows has (a file another program holds locked) in words of its own, and any other in
// the system's own text.

#include <windows.h>

#include <string>

namespace ldfo::batch::platform {

std::string ErrorText(DWORD error);

}  // namespace ldfo::batch::platform
