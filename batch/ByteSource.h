#pragma once
// Where the CSV reader's bytes come from: a file (platform/FileSource.h), or, in the tests and
// the fuzz targets, bytes in memory handed out in pieces of any size.

#include <cstddef>

namespace ldfo::batch {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `out`, at least one while any are left; 0 at the end. Throws
  // BatchError (74) for a read error.
  virtual std::size_t Read(char* out, std::size_t size) = 0;
};

}  // namespace ldfo::batch
