#pragma once
// The driver's table of checks: one line per check, in the order they ran, each passed or
// failed with what was seen; and the count of failures, which makes the exit code.

#include <string>
#include <string_view>

namespace ldfo::driver {

class Report {
 public:
  // A heading for the checks that follow.
  void Section(std::string_view title);
  // Records a check; returns `passed`, so that a check can guard the ones that depend on it.
  bool Check(bool passed, std::string_view what, std::string_view seen = {});
  int Failures() const { return failures_; }
  int Checks() const { return checks_; }
  // The closing line: how many checks, how many failed.
  void Summary() const;

 private:
  std::string section_;
  int checks_ = 0;
  int failures_ = 0;
};

// Writes UTF-8 to standard output as it is, whatever the console's code page.
void Print(std::string_view utf8);

}  // namespace ldfo::driver
