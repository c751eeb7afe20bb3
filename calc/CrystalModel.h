#pragma once
// The crystal in the test oscillator: from the capacitors and the two measured frequencies to
// its motional capacitance Cq, motional inductance Ld and series resonance Fo.

#include "calc/float/Extended.h"

namespace ldfo {

struct TCrystalInputs {
  double C1 = 0;  // pF, short-circuited by K1 in the first measurement
  double C2 = 0;  // pF
  double C3 = 0;  // pF
  double Cs = 0;  // pF, parallel to the series capacitors in both measurements
  double F1 = 0;  // kHz, K1 closed
  double F2 = 0;  // kHz, K1 open
};

struct TCrystalResults {
  double CLoad1 = 0;  // pF, load with K1 closed
  double CLoad2 = 0;  // pF, load with K1 open
  double Cq = 0;      // pF, motional capacitance
  double CSer = 0;    // pF, CLoad1 in series with Cq
  double Ld = 0;      // mH, motional inductance
  double Fo = 0;      // kHz, series resonance of the motional branch
};

// P stands where 2π belongs: the extended value nearest to 6.28318530716, used as it is.
inline constexpr Extended kP = MakeExtended(0x4001, 0xC90FDAA21EB79EE8ULL);
// K = P·P rounded to extended, 39.47841760411130355, where 4π² belongs.
inline constexpr Extended kK = MakeExtended(0x4004, 0x9DE9E64DEDF47409ULL);

// Raises EZeroDivide, EInvalidOp or EOverflow for the first faulting operation; returns nothing
// partial.
TCrystalResults ComputeCrystalParameters(const TCrystalInputs& in);

}  // namespace ldfo
