#include "calc/CrystalModel.h"

#include "calc/float/ExtendedIntegers.h"
#include "calc/float/StepEvaluation.h"

namespace ldfo {

// Each result is one expression in extended precision, stored into its double; the next step
// reads the stored doubles. The values in between are the set's own (`auto`), which for the fast
// set means the processor's registers. Every operation is a statement of its own, in the order that
// decides which fault is met first (C++ leaves the order of operands within one expression open).
// With pF, kHz and mH the resonance of L with C is (P·F)² = 10⁹ / (L·C), hence the factors.
namespace {

constexpr Extended kOne = ExtendedFromUint64(1);
constexpr Extended kThousand = ExtendedFromUint64(1000);
constexpr Extended kMillion = ExtendedFromUint64(1000000);
constexpr Extended kBillion = ExtendedFromUint64(1000000000);

template <typename Ops>
TCrystalResults Compute(Ops& ops, const TCrystalInputs& in) {
  TCrystalResults r;

  // K1 closed: C2 in series with C3, Cs across them.
  {
    const auto invC2 = ops.Divide(kOne, ops.Widen(in.C2));
    const auto invC3 = ops.Divide(kOne, ops.Widen(in.C3));
    const auto sum = ops.Add(invC2, invC3);
    const auto series = ops.Divide(kOne, sum);
    r.CLoad1 = ops.Narrow(ops.Add(series, ops.Widen(in.Cs)));
  }
  // K1 open: C1, C2 and C3 in series, Cs across them.
  {
    const auto invC1 = ops.Divide(kOne, ops.Widen(in.C1));
    const auto invC2 = ops.Divide(kOne, ops.Widen(in.C2));
    const auto sum12 = ops.Add(invC1, invC2);
    const auto invC3 = ops.Divide(kOne, ops.Widen(in.C3));
    const auto sum = ops.Add(sum12, invC3);
    const auto series = ops.Divide(kOne, sum);
    r.CLoad2 = ops.Narrow(ops.Add(series, ops.Widen(in.Cs)));
  }
  // The two resonances (P·F1)² = 10⁹(1/Cq + 1/CLoad1)/Ld and (P·F2)² = 10⁹(1/Cq + 1/CLoad2)/Ld
  // solved for Cq.
  {
    const auto load1 = ops.Widen(r.CLoad1);
    const auto load2 = ops.Widen(r.CLoad2);
    const auto f1 = ops.Widen(in.F1);
    const auto f2 = ops.Widen(in.F2);
    const auto loads = ops.Multiply(load1, load2);
    const auto f2sq = ops.Multiply(f2, f2);
    const auto f1sq = ops.Multiply(f1, f1);
    const auto numerator = ops.Multiply(loads, ops.Subtract(f2sq, f1sq));
    // F1·F1 of the denominator is the same operation on the same operands as above: same value,
    // and it cannot fault a second time.
    const auto term1 = ops.Multiply(f1sq, load1);
    const auto term2 = ops.Multiply(f2sq, load2);
    const auto denominator = ops.Subtract(term1, term2);
    r.Cq = ops.Narrow(ops.Divide(numerator, denominator));
  }
  // CLoad1 in series with Cq.
  {
    const auto load1 = ops.Widen(r.CLoad1);
    const auto cq = ops.Widen(r.Cq);
    const auto product = ops.Multiply(load1, cq);
    r.CSer = ops.Narrow(ops.Divide(product, ops.Add(load1, cq)));
  }
  // Ld from the first resonance: 10⁹ / (K·F1²·CSer).
  {
    const auto f1 = ops.Widen(in.F1);
    const auto kf1 = ops.Multiply(kK, f1);
    const auto kf1sq = ops.Multiply(kf1, f1);
    const auto denominator = ops.Multiply(kf1sq, ops.Widen(r.CSer));
    r.Ld = ops.Narrow(ops.Divide(kBillion, denominator));
  }
  // Fo, the resonance of Ld with Cq alone: 10⁶ / (√(1000·Cq·Ld) · P).
  {
    const auto cq = ops.Multiply(kThousand, ops.Widen(r.Cq));
    const auto lc = ops.Multiply(cq, ops.Widen(r.Ld));
    const auto root = ops.SquareRoot(lc);
    const auto denominator = ops.Multiply(root, kP);
    r.Fo = ops.Narrow(ops.Divide(kMillion, denominator));
  }
  return r;
}

}  // namespace

// The whole model is one step: run fast, and replayed operation by operation only on a fault.
TCrystalResults ComputeCrystalParameters(const TCrystalInputs& in) {
  return EvaluateStep([&](auto& ops) { return Compute(ops, in); });
}

}  // namespace ldfo
