#pragma once
// The last resort: an error that escaped outside every event handler.

#include <QString>
#include <exception>
#include <string>

#include "calc/ErrorDescription.h"

namespace ldfo {

// "Exception <kind> in module <program file> at <address>.\n<message>", with a full stop after
// the message when it is not empty and does not end in one.
QString FatalErrorText(const ErrorDescription& error, const QString& moduleName,
                       const std::string& address);

// The program file's name without its directory.
QString ProgramFileName();

// Writes the report to the standard error stream, shows it in the "Application Error" box (no
// owner, modal for the whole application) when an application object exists to show it, and
// ends the process with exit code 1 once the user has dismissed the box. `where` is the code
// address reported. Does not return.
[[noreturn]] void ReportFatalError(std::exception_ptr error, const void* where);

}  // namespace ldfo
