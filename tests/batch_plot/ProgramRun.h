#pragma once
// Runs a program of the test machine (the SVG renderer, the XML checker) with arguments, not
// through a shell, and collects what it writes to standard output.

#include <string>
#include <vector>

namespace ldfo::batch {

struct ProgramResult {
  int exitCode = -1;  // -1: could not be started or did not exit normally
  std::string output;
};

ProgramResult RunProgram(const std::vector<std::string>& argv);

}  // namespace ldfo::batch
