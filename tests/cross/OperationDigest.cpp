// Every row of the sweep table (tests/portable/SweepCases.h) through one implementation of the
// extended operations, each row's outcomes folded into one hash. Built for ARM with the portable
// operations and for the PC with the x87's (LDFO_DIGEST_X87), the two programs must print the
// same lines: the same bits and conditions for every operand, on both processors.

#include <cstdint>
#include <cstdio>
#include <string>

#include "Outcome.h"
#include "Random.h"
#include "SweepCases.h"

namespace {

using namespace ldfo::portable_test;

// The run's seed: any fixed value, the same in both programs.
constexpr std::uint64_t kSeed = 0xA4C4;
// A tenth of each random row at scale 1 keeps the run under emulation to seconds; the grids
// are always taken whole.
constexpr std::uint64_t kRandomShare = 10;

std::uint64_t Fold(std::uint64_t h, std::uint64_t v) {
  // FNV-1a over the value's eight bytes (64-bit offset basis and prime).
  for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001B3ULL;
  return h;
}

Outcome Run(Operation op, const Operands& o) {
#if LDFO_DIGEST_X87
  return RunX87(op, o);
#else
  return RunPortable(op, o);
#endif
}

}  // namespace

int main() {
  for (const SweepCase& c : SweepCases()) {
    const std::uint64_t count = c.exhaustive ? c.count : c.count / kRandomShare;
    Random random(RowSeed(kSeed, c));
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (std::uint64_t i = 0; i < count; ++i) {
      const Outcome r = Run(c.op, c.family(random, i));
      h = Fold(Fold(Fold(h, r.bits), r.signExponent), r.flags);
    }
    std::printf("%s %s %llu %016llx\n", std::string(NameOf(c.op)).c_str(), c.familyName,
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(h));
  }
  return 0;
}
