#pragma once
// The bytes of an open file descriptor, read as they come (a pipe gives what was written so far).

#include <string>

#include "batch/ByteSource.h"

namespace ldfo::batch::platform {

class FileSource final : public ByteSource {
 public:
  // `name` is the file's name in diagnostics; the descriptor stays the caller's.
  FileSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  std::size_t Read(char* out, std::size_t size) override;

 private:
  int fd_;
  std::string name_;
};

}  // namespace ldfo::batch::platform
