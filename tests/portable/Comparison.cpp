/*
 * Runs the same operands through the x87 and the portable operations and reports where the
 * outcomes differ. Sweep draws the operands, runs both sides, counts the mismatches and has
 * Describe put the first few into words.
 */
#include "Comparison.h"

#include <cstdio>

namespace ldfo::portable_test {

namespace {

// Limits the descriptions only; mismatches beyond it are still counted.
constexpr std::size_t kExamplesKept = 8;

std::string Hex(Extended x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04X:%016llX", x.signExponent,
                static_cast<unsigned long long>(x.significand));
  return buf;
}

std::string Hex(const Outcome& r, Operation op) {
  char buf[64];
  // For these two operations the result is shown from bits alone, without signExponent.
  if (op == Operation::ToDouble || op == Operation::Compare) {
    std::snprintf(buf, sizeof buf, "%016llX flags %02X", static_cast<unsigned long long>(r.bits),
                  r.flags);
  } else {
    std::snprintf(buf, sizeof buf, "%04X:%016llX flags %02X", r.signExponent,
                  static_cast<unsigned long long>(r.bits), r.flags);
  }
  return buf;
}

}  // namespace

std::string Describe(Operation op, const Operands& o, const Outcome& x87, const Outcome& portable) {
  std::string s(NameOf(op));
  char buf[40];
  // Prints the operands that the operation takes; an operation without a case of its own is shown
  // with both a and b.
  switch (op) {
    case Operation::FromDouble:
      std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(o.doubleBits));
      s.append("(").append(buf).append(")");
      break;
    case Operation::FromInt32:
      std::snprintf(buf, sizeof buf, "%d", o.integer);
      s.append("(").append(buf).append(")");
      break;
    case Operation::SquareRoot:
    case Operation::RoundToInteger:
    case Operation::ToDouble:
      s.append("(").append(Hex(o.a)).append(")");
      break;
    default:
      s.append("(").append(Hex(o.a)).append(", ").append(Hex(o.b)).append(")");
      break;
  }
  return s + ": x87 " + Hex(x87, op) + ", portable " + Hex(portable, op);
}

SweepResult Sweep(Operation op, Family family, std::uint64_t count, std::uint64_t seed) {
  // One generator serves the whole run, so a case can depend on the draws before it: to repeat
  // case i, start again from the same seed.
  Random random(seed);
  SweepResult result;
  for (std::uint64_t i = 0; i < count; ++i) {
    const Operands o = family(random, i);
    const Outcome x87 = RunX87(op, o);
    const Outcome portable = RunPortable(op, o);
    ++result.operations;
    if (x87 == portable) continue;
    ++result.mismatches;
    if (result.examples.size() < kExamplesKept)
      result.examples.push_back(Describe(op, o, x87, portable));
  }
  return result;
}

}  // namespace ldfo::portable_test
