#pragma once
// What other code in a process may leave in the x87 control word, and the processor's own word
// read and loaded directly, for the tests that run the calculation under such a word: the
// window's Calculate and ldfo-batch's rows.

#include <cstdint>

namespace ldfo {

#if defined(__x86_64__) || defined(__i386__)
inline constexpr bool kHasX87 = true;
inline std::uint16_t HardwareControl() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}
inline void LoadHardwareControl(std::uint16_t word) {
  asm volatile("fnclex\n\tfldcw %0" : : "m"(word));
}
#else
inline constexpr bool kHasX87 = false;
inline std::uint16_t HardwareControl() { return 0; }
inline void LoadHardwareControl(std::uint16_t) {}
#endif

// The word a process starts with (FNINIT's): everything masked, 64-bit significand.
inline constexpr std::uint16_t kInitialHardwareControl = 0x037F;

struct ForeignControl {
  const char* name;
  std::uint16_t word;
};

inline constexpr ForeignControl kForeignControls[] = {
    // A 53-bit significand: the setting of code built with Microsoft's compilers on Windows.
    {"DoublePrecision", 0x027F},
    // A 24-bit significand: Direct3D 9 sets it for its device's thread unless told otherwise.
    {"SinglePrecision", 0x007F},
    {"RoundTowardZero", 0x0F7F},
    {"RoundDown", 0x077F},
    {"RoundUp", 0x0B7F},
    // Invalid operation, division by zero and overflow unmasked in the processor itself, as a
    // plug-in built with another runtime sets it when it loads: a fault would end the process.
    {"FaultsUnmasked", 0x1332},
    // Every condition unmasked: the first inexact result would end the process.
    {"EverythingUnmasked", 0x0340},
};

}  // namespace ldfo
