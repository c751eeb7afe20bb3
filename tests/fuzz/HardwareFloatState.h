#pragma once
// The processor's own floating-point settings, which the calculation must leave as it found them
// (the program's environment lives in software; a Qt process keeps the processor all-masked):
// the x87 control word and the control bits of MXCSR (its low six bits are sticky SSE
// conditions, which any code sets as it goes). Elsewhere there is nothing of the kind to watch.

#include <cstdint>

namespace ldfo::fuzz {

struct HardwareFloatState {
  std::uint16_t x87Control = 0;
  std::uint32_t sseControl = 0;

  friend bool operator==(const HardwareFloatState&, const HardwareFloatState&) = default;
};

inline HardwareFloatState ReadHardwareFloatState() {
  HardwareFloatState s;
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("fnstcw %0" : "=m"(s.x87Control));
#endif
#if defined(__SSE__)
  constexpr std::uint32_t kMxcsrConditions = 0x3F;
  std::uint32_t mxcsr = 0;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  s.sseControl = mxcsr & ~kMxcsrConditions;
#endif
  return s;
}

}  // namespace ldfo::fuzz
