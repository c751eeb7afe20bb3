/*
 * Builds the argument vector, whose entry points into name_, hence no copying.
 */
#include "ui/qt/shell/ProgramArguments.h"

namespace ldfo {

ProgramArguments::ProgramArguments(const char* programName)
    : name_(programName && *programName ? programName : "ldfo") {
  vector_[0] = name_.data();
}

}  // namespace ldfo
