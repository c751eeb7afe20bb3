#include "ui/qt/shell/errors/CodeAddress.h"

#include <dlfcn.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace ldfo {

const void* CallerAddress() { return __builtin_return_address(0); }

std::string CodeAddressText(const void* address) {
  std::uintptr_t value = reinterpret_cast<std::uintptr_t>(address);
  Dl_info info{};
  if (dladdr(address, &info) != 0 && info.dli_fbase != nullptr)
    value -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  // 16 hex digits hold any 64-bit value; with the "%08" width, shorter offsets get leading zeros.
  char text[2 * sizeof(std::uintptr_t) + 1];
  std::snprintf(text, sizeof text, "%08" PRIXPTR, value);
  return text;
}

}  // namespace ldfo
