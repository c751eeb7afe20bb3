#pragma once
// ldfo-batch: the crystals of a CSV file computed as the window computes one. The program's
// whole run from its arguments (UTF-8, the program's name first) to its exit code; the system's
// entry point that calls it is the platform's (platform/PosixMain.cpp, platform/Win32Main.cpp).

namespace ldfo::batch {

int RunCommandLine(int argc, char** argv);

}  // namespace ldfo::batch
