#pragma once
// The command line handed to the Qt application object: the program's name and nothing else.
//
// The program takes no options. Qt reads its own (-style, -stylesheet, -platform, -reverse,
// -session, ...) from the argument vector it is given, so the vector it sees holds only the name;
// whatever else the launcher passes changes nothing. Qt keeps a reference to the count and the
// vector for the life of the application object, so both live here, in a base class that is
// constructed before the application object and destroyed after it.

#include <string>

namespace ldfo {

class ProgramArguments {
 public:
  // programName is argv[0] as the process received it; a missing or empty one (a process may
  // be started with an empty vector) becomes "ldfo".
  explicit ProgramArguments(const char* programName);
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;

  int& Count() { return count_; }
  char** Vector() { return vector_; }

 private:
  std::string name_;
  int count_ = 1;
  char* vector_[2] = {nullptr, nullptr};  // the name, then the terminating null Qt expects
};

}  // namespace ldfo
