/*
 * Builds each report line as one UTF-8 string and hands it straight to the standard output handle,
 * so no stream buffer of the C++ library holds it back.
 */
#include "tests/win32/driver/Report.h"

#include <windows.h>

#include "tests/win32/driver/Text.h"

namespace ldfo::driver {

void Print(std::string_view utf8) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()),
            &written, nullptr);
}

void Report::Section(std::string_view title) {
  section_ = title;
  Print("\n== " + section_ + "\n");
}

bool Report::Check(bool passed, std::string_view what, std::string_view seen) {
  // Counted before the result is looked at, so failures_ can't exceed checks_.
  ++checks_;
  if (!passed) ++failures_;
  std::string line = passed ? "  pass | " : "  FAIL | ";
  line += what;
  if (!seen.empty()) line += " | seen: " + Visible(seen);
  Print(line + "\n");
  return passed;
}

void Report::Summary() const {
  Print("\nui driver: " + std::to_string(checks_) + " checks, " + std::to_string(failures_) +
        " failed\n");
}

}  // namespace ldfo::driver
