#pragma once
// The raw and fast operations of this build: `raw` and `fast` name the backend calc/CMakeLists.txt
// chose, the x87 instructions (calc/x87) or the portable integer arithmetic (calc/soft). Both
// declare the operations of ExtendedOperations.h; LDFO_EXTENDED_BACKEND is the folder's name.

#define LDFO_BACKEND_HEADER_TEXT(backend) #backend
// The path is stringized as written, spaces included.
// clang-format off
#define LDFO_BACKEND_HEADER(backend) LDFO_BACKEND_HEADER_TEXT(calc/backend/Operations.h)
// clang-format on
#include LDFO_BACKEND_HEADER(LDFO_EXTENDED_BACKEND)
#undef LDFO_BACKEND_HEADER
#undef LDFO_BACKEND_HEADER_TEXT

namespace ldfo {
namespace raw = LDFO_EXTENDED_BACKEND;
namespace fast = raw::fast;
}  // namespace ldfo
