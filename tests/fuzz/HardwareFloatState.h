#pragma once
// The processor's own floating-point settings, which the calculation must leave as it found them
// (the program's environment lives in software; a Qt process keeps the processor all-masked):
// the x87 control word and the control bits of MXCSR (its low six bits are sticky SSE
// conditions, which any code sets as it goes). Elsewhere there is nothing of the kind to watch.

#include <cstdint>

#include "calc/float/Extended.h"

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

// Leaves invalid, division by zero, overflow, underflow and precision conditions in the x87
// status word, as all-masked long double arithmetic anywhere in the process (a library's, a
// locale's number formatting) can: the calculation must come out the same with them there.
inline void LeaveStaleProcessorConditions() {
#if defined(__x86_64__) || defined(__i386__)
  static const double zero = 0.0;
  static const Extended largest = MakeExtended(0x7FFE, ~0ULL);
  static const Extended smallestNormal = MakeExtended(0x0001, kIntegerBit);
  asm volatile(
      "fldz\n\t"
      "fdivl %[zero]\n\t"  // 0/0: invalid
      "fstp %%st(0)\n\t"
      "fld1\n\t"
      "fdivl %[zero]\n\t"  // 1/0: division by zero
      "fstp %%st(0)\n\t"
      "fldt %[largest]\n\t"
      "fmul %%st(0), %%st\n\t"  // overflow, precision
      "fstp %%st(0)\n\t"
      "fldt %[smallest]\n\t"
      "fmul %%st(0), %%st\n\t"  // underflow, precision
      "fstp %%st(0)"
      :
      : [zero] "m"(zero), [largest] "m"(largest), [smallest] "m"(smallestNormal)
      : "st", "memory");
#endif
}

}  // namespace ldfo::fuzz
