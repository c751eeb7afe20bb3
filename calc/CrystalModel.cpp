#include "CrystalModel.h"

#include "FloatUnit.h"

namespace ldfo {

// Each result is one expression in extended precision, stored into its double; the next step
// reads the stored doubles. Every operation is a statement of its own, in the order that decides
// which fault is met first (C++ leaves the order of operands within one expression open).
// With pF, kHz and mH the resonance of L with C is (P·F)² = 10⁹ / (L·C), hence the factors.
TCrystalResults ComputeCrystalParameters(const TCrystalInputs& in) {
  using namespace fp;
  const Extended one = FromInt32(1);
  const Extended thousand = FromInt32(1000);
  const Extended million = FromInt32(1000000);
  const Extended billion = FromInt32(1000000000);
  TCrystalResults r;

  // K1 closed: C2 in series with C3, Cs across them.
  {
    const Extended invC2 = Divide(one, Widen(in.C2));
    const Extended invC3 = Divide(one, Widen(in.C3));
    const Extended sum = Add(invC2, invC3);
    const Extended series = Divide(one, sum);
    r.CLoad1 = Narrow(Add(series, Widen(in.Cs)));
  }
  // K1 open: C1, C2 and C3 in series, Cs across them.
  {
    const Extended invC1 = Divide(one, Widen(in.C1));
    const Extended invC2 = Divide(one, Widen(in.C2));
    const Extended sum12 = Add(invC1, invC2);
    const Extended invC3 = Divide(one, Widen(in.C3));
    const Extended sum = Add(sum12, invC3);
    const Extended series = Divide(one, sum);
    r.CLoad2 = Narrow(Add(series, Widen(in.Cs)));
  }
  // The two resonances (P·F1)² = 10⁹(1/Cq + 1/CLoad1)/Ld and (P·F2)² = 10⁹(1/Cq + 1/CLoad2)/Ld
  // solved for Cq.
  {
    const Extended load1 = Widen(r.CLoad1);
    const Extended load2 = Widen(r.CLoad2);
    const Extended f1 = Widen(in.F1);
    const Extended f2 = Widen(in.F2);
    const Extended loads = Multiply(load1, load2);
    const Extended f2sq = Multiply(f2, f2);
    const Extended f1sq = Multiply(f1, f1);
    const Extended numerator = Multiply(loads, Subtract(f2sq, f1sq));
    // F1·F1 of the denominator is the same operation on the same operands as above: same value,
    // and it cannot fault a second time.
    const Extended term1 = Multiply(f1sq, load1);
    const Extended term2 = Multiply(f2sq, load2);
    const Extended denominator = Subtract(term1, term2);
    r.Cq = Narrow(Divide(numerator, denominator));
  }
  // CLoad1 in series with Cq.
  {
    const Extended load1 = Widen(r.CLoad1);
    const Extended cq = Widen(r.Cq);
    const Extended product = Multiply(load1, cq);
    r.CSer = Narrow(Divide(product, Add(load1, cq)));
  }
  // Ld from the first resonance: 10⁹ / (K·F1²·CSer).
  {
    const Extended f1 = Widen(in.F1);
    const Extended kf1 = Multiply(kK, f1);
    const Extended kf1sq = Multiply(kf1, f1);
    const Extended denominator = Multiply(kf1sq, Widen(r.CSer));
    r.Ld = Narrow(Divide(billion, denominator));
  }
  // Fo, the resonance of Ld with Cq alone: 10⁶ / (√(1000·Cq·Ld) · P).
  {
    const Extended cq = Multiply(thousand, Widen(r.Cq));
    const Extended lc = Multiply(cq, Widen(r.Ld));
    const Extended root = SquareRoot(lc);
    const Extended denominator = Multiply(root, kP);
    r.Fo = Narrow(Divide(million, denominator));
  }
  return r;
}

}  // namespace ldfo
