#pragma once
// The x87's control word as the processor holds it, read and loaded: by the x87 operations, and by
// the portable ones on an x86 machine, where the program's own long double arithmetic (ldfo-batch's
// sums over a set of crystals) still runs on the x87 under whatever word other code left there.
// LDFO_LONG_DOUBLE_IS_X87 says whether this machine's long double is the x87's.

#include <cfloat>
#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define LDFO_LONG_DOUBLE_IS_X87 1

namespace ldfo::x87word {

inline std::uint16_t Read() {
  std::uint16_t word;
  asm volatile("fnstcw %[word]" : [word] "=m"(word));
  return word;
}

// The conditions are cleared first: a word that unmasks a condition standing in the status would
// otherwise fault at the next instruction.
inline void Load(std::uint16_t word) {
  asm volatile("fnclex\n\tfldcw %[word]" : : [word] "m"(word));
}

}  // namespace ldfo::x87word

#else
#define LDFO_LONG_DOUBLE_IS_X87 0
#endif
