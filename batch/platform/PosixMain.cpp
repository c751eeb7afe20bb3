// ldfo-batch's entry on a POSIX system: the arguments are the bytes the shell gave, UTF-8 in
// every locale the program is meant for.

#include "batch/CommandLine.h"

int main(int argc, char** argv) { return ldfo::batch::RunCommandLine(argc, argv); }
