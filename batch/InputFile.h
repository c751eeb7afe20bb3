#pragma once
// The input of the batch: a file named on the command line, or standard input for "-". The
// calls to the system are the platform's (platform/PosixInputFile.cpp).

#include <string>

namespace ldfo::batch {

class InputFile {
 public:
  // Throws BatchError (66) when the file cannot be opened for reading or is a directory.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }  // for diagnostics

 private:
  int fd_ = -1;
  bool owned_ = false;
  std::string name_;
};

}  // namespace ldfo::batch
