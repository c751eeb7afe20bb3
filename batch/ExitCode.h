#pragma once
// The exit status of ldfo-batch, from sysexits.h, and the error that ends a run with one.

#include <stdexcept>
#include <string>

namespace ldfo::batch {

enum class ExitCode : int {
  Ok = 0,          // every row computed
  DataError = 65,  // a row failed (every row still written), or a required column is missing
  Usage = 64,      // bad command line
  NoInput = 66,    // the input file cannot be opened
  IoError = 74,    // reading the input or writing an output failed
};

// Ends the run: main prints the diagnostic and exits with the code; outputs not yet complete
// are removed, so that nothing half-written is left behind.
class BatchError : public std::runtime_error {
 public:
  // `where` is "FILE" or "FILE:LINE", or empty for a message about the command line.
  BatchError(ExitCode code, std::string where, const std::string& message)
      : std::runtime_error(message), code_(code), where_(std::move(where)) {}
  ExitCode Code() const { return code_; }
  const std::string& Where() const { return where_; }

 private:
  ExitCode code_;
  std::string where_;
};

}  // namespace ldfo::batch
