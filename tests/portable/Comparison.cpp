#include "Comparison.h"

#include <bit>
#include <cstdio>

#include "SoftExtended.h"
#include "X87Reference.h"

namespace ldfo::portable_test {

namespace {

constexpr std::size_t kExamplesKept = 8;

x87_reference::Bits ToBits(Extended x) { return {x.significand, x.signExponent}; }
Outcome FromExtended(Extended x, unsigned flags) { return {x.significand, x.signExponent, flags}; }
Outcome FromBits(x87_reference::Bits x, unsigned flags) {
  return {x.significand, x.signExponent, flags};
}

std::string Hex(Extended x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04X:%016llX", x.signExponent,
                static_cast<unsigned long long>(x.significand));
  return buf;
}

std::string Hex(const Outcome& r, Operation op) {
  char buf[64];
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

std::string_view NameOf(Operation op) {
  switch (op) {
    case Operation::Add: return "Add";
    case Operation::Subtract: return "Subtract";
    case Operation::Multiply: return "Multiply";
    case Operation::Divide: return "Divide";
    case Operation::SquareRoot: return "SquareRoot";
    case Operation::RoundToInteger: return "RoundToInteger";
    case Operation::ToDouble: return "ToDouble";
    case Operation::FromDouble: return "FromDouble";
    case Operation::FromInt32: return "FromInt32";
    case Operation::Compare: return "Compare";
  }
  return "?";
}

Outcome RunPortable(Operation op, const Operands& o) {
  unsigned f = 0;
  switch (op) {
    case Operation::Add: { const Extended r = soft::Add(o.a, o.b, f); return FromExtended(r, f); }
    case Operation::Subtract: { const Extended r = soft::Subtract(o.a, o.b, f); return FromExtended(r, f); }
    case Operation::Multiply: { const Extended r = soft::Multiply(o.a, o.b, f); return FromExtended(r, f); }
    case Operation::Divide: { const Extended r = soft::Divide(o.a, o.b, f); return FromExtended(r, f); }
    case Operation::SquareRoot: { const Extended r = soft::SquareRoot(o.a, f); return FromExtended(r, f); }
    case Operation::RoundToInteger: { const Extended r = soft::RoundToInteger(o.a, f); return FromExtended(r, f); }
    case Operation::ToDouble: {
      const double d = soft::ToDouble(o.a, f);
      return {std::bit_cast<std::uint64_t>(d), 0, f};
    }
    case Operation::FromDouble: {
      const Extended r = soft::FromDouble(std::bit_cast<double>(o.doubleBits), f);
      return FromExtended(r, f);
    }
    case Operation::FromInt32: return FromExtended(soft::FromInt32(o.integer), 0);
    case Operation::Compare: {
      const soft::Ordering r = soft::Compare(o.a, o.b, f);
      return {static_cast<std::uint64_t>(r), 0, f};
    }
  }
  return {};
}

Outcome RunX87(Operation op, const Operands& o) {
  namespace x87 = x87_reference;
  unsigned f = 0;
  switch (op) {
    case Operation::Add: { const auto r = x87::Add(ToBits(o.a), ToBits(o.b), f); return FromBits(r, f); }
    case Operation::Subtract: { const auto r = x87::Subtract(ToBits(o.a), ToBits(o.b), f); return FromBits(r, f); }
    case Operation::Multiply: { const auto r = x87::Multiply(ToBits(o.a), ToBits(o.b), f); return FromBits(r, f); }
    case Operation::Divide: { const auto r = x87::Divide(ToBits(o.a), ToBits(o.b), f); return FromBits(r, f); }
    case Operation::SquareRoot: { const auto r = x87::SquareRoot(ToBits(o.a), f); return FromBits(r, f); }
    case Operation::RoundToInteger: { const auto r = x87::RoundToInteger(ToBits(o.a), f); return FromBits(r, f); }
    case Operation::ToDouble: { const std::uint64_t r = x87::ToDouble(ToBits(o.a), f); return {r, 0, f}; }
    case Operation::FromDouble: { const auto r = x87::FromDouble(o.doubleBits, f); return FromBits(r, f); }
    case Operation::FromInt32: return FromBits(x87::FromInt32(o.integer), 0);
    case Operation::Compare: {
      const x87::Order r = x87::Compare(ToBits(o.a), ToBits(o.b), f);
      // The same numbering as soft::Ordering: Less, Equal, Greater, Unordered.
      return {static_cast<std::uint64_t>(r), 0, f};
    }
  }
  return {};
}

std::string Describe(Operation op, const Operands& o, const Outcome& x87, const Outcome& portable) {
  std::string s(NameOf(op));
  char buf[40];
  switch (op) {
    case Operation::FromDouble:
      std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(o.doubleBits));
      s += std::string("(") + buf + ")";
      break;
    case Operation::FromInt32:
      std::snprintf(buf, sizeof buf, "%d", o.integer);
      s += std::string("(") + buf + ")";
      break;
    case Operation::SquareRoot:
    case Operation::RoundToInteger:
    case Operation::ToDouble:
      s += "(" + Hex(o.a) + ")";
      break;
    default:
      s += "(" + Hex(o.a) + ", " + Hex(o.b) + ")";
      break;
  }
  return s + ": x87 " + Hex(x87, op) + ", portable " + Hex(portable, op);
}

SweepResult Sweep(Operation op, Family family, std::uint64_t count, std::uint64_t seed) {
  Random random(seed);
  SweepResult result;
  for (std::uint64_t i = 0; i < count; ++i) {
    const Operands o = family(random, i);
    const Outcome x87 = RunX87(op, o);
    const Outcome portable = RunPortable(op, o);
    ++result.operations;
    if (x87 == portable) continue;
    ++result.mismatches;
    if (result.examples.size() < kExamplesKept) result.examples.push_back(Describe(op, o, x87, portable));
  }
  return result;
}

}  // namespace ldfo::portable_test
