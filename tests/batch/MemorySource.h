#pragma once
// Bytes in memory for the CSV reader, handed out at most `chunk` at a time, as a pipe hands out
// what a slow writer has written.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "batch/ByteSource.h"

namespace ldfo::batch::test {

class MemorySource final : public ByteSource {
 public:
  MemorySource(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  std::size_t Read(char* out, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, bytes_.size()});
    if (n > 0) std::memcpy(out, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
};

}  // namespace ldfo::batch::test
