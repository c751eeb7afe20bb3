#pragma once
// Bytes written to an open file descriptor whole, however many writes the system takes for them.

#include <string>
#include <string_view>

namespace ldfo::batch::platform {

// Throws BatchError (74) at `name` for a write error.
void WriteAll(int fd, std::string_view bytes, const std::string& name);

// For diagnostics, which have nowhere to report their own failure: stops at an error.
void WriteAllOrStop(int fd, std::string_view bytes) noexcept;

// Standard error's descriptor.
int StandardError() noexcept;

}  // namespace ldfo::batch::platform
