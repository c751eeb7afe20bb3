#pragma once
// Code addresses for the last-resort error report.

#include <string>

namespace ldfo {

// The return address of this call: the place in the caller's code from which it was made.
// Never inlined, so that there is a call to return from.
[[gnu::noinline]] const void* CallerAddress();

// The address as an offset into the file it was loaded from, in at least eight upper-case hex
// digits: position-independent programs load at a different base on every run, and the offset
// is what addr2line and a debugger take with the program file. An address outside every loaded
// file is written as it is.
std::string CodeAddressText(const void* address);

}  // namespace ldfo
