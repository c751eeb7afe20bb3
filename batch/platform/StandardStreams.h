#pragma once
// Standard input, output and error as the run expects to find them.

namespace ldfo::batch::platform {

// Opens each of standard input, output and error that the caller left closed (2>&-) on the null
// device, before any file is opened: otherwise the first file opened would take its place, and
// diagnostics meant for standard error would land in an output file.
void OpenClosedStandardStreams();

}  // namespace ldfo::batch::platform
