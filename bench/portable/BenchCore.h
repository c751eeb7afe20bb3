#pragma once
// One build of the calculation core as the benchmark sees it. The benchmark links the core twice,
// once with the x87 operations and once with the portable ones, each copy's namespace renamed by
// the preprocessor so that both live in one program (CMakeLists.txt). Each copy fills one of
// these tables from inside (CoreEntry.cpp); this header names neither copy and passes extended
// values as plain bits.

#include <cstdint>
#include <string>
#include <string_view>

namespace bench_core {

struct Bits {
  std::uint64_t significand;
  std::uint16_t signExponent;
};

struct Core {
  const char* name;
  // The program's environment: the float unit reset, the comma of Russian settings.
  void (*prepare)();
  std::string (*calculate)(std::string_view, std::string_view, std::string_view, std::string_view,
                           std::string_view, std::string_view);
  Bits (*numberFromText)(std::string_view);
  std::string (*generalNumberText)(Bits, int);
  // The raw operations.
  Bits (*add)(Bits, Bits, unsigned&);
  Bits (*multiply)(Bits, Bits, unsigned&);
  Bits (*divide)(Bits, Bits, unsigned&);
  Bits (*squareRoot)(Bits, unsigned&);
  Bits (*roundToInteger)(Bits, unsigned&);
  Bits (*fromDouble)(double, unsigned&);
  double (*toDouble)(Bits, unsigned&);
};

extern const Core kNativeCore;  // only where the processor has an x87
extern const Core kPortableCore;

}  // namespace bench_core
