#pragma once
// The last resort: an error that escaped outside every event handler.

#include <exception>
#include <string>

#include "calc/ErrorDescription.h"

namespace ldfo::win32 {

// "Exception <kind> in module <program file> at <address>.\n<message>", with a full stop after
// the message when it is not empty and does not end in one; UTF-8.
std::string FatalErrorText(const ErrorDescription& error, const std::string& moduleName,
                           const void* address);

// The program file's name without its directory, UTF-8.
std::string ProgramFileName();

// Shows the report in the "Application Error" box (no owner, modal for the whole thread) and
// ends the process with exit code 1 once the user has dismissed it. Does not return.
[[noreturn]] void ReportFatalError(const std::exception_ptr& error, const void* address);

}  // namespace ldfo::win32
