#pragma once
// The extended operations on the x87 itself. The processor's control word is all-masked with a
// 64-bit significand and round-to-nearest (the Linux default, and what FNINIT loads), so every
// instruction delivers its masked result and only sets status bits.
//
// Each operation is written once, as the fast form below: one asm volatile statement on operands
// the compiler keeps on the x87 register stack (the "t" and "u" constraints: st(0) and st(1)), so
// a chain of operations within a step never goes through memory. The raw form (Operations.cpp)
// is made from it: clear the status, the fast form, read the status.
//
// Why the order of the operations and the one status read of a step still holds:
// - each operation is a volatile asm statement, and GCC keeps volatile asm statements in program
//   order relative to one another and never drops, merges or duplicates them; the status read
//   (FNSTSW, Conditions) and the clear (FNCLEX) are volatile statements too, so when the read
//   executes every operation before it in the program has run, and none after it;
// - what the compiler itself puts between them to move the values about is FLD m80 and FSTP m80
//   (spills, the bits of an Extended), FLD st(i), FXCH and FSTP st(0): none of these sets a
//   condition flag (FLD raises its denormal and invalid conditions for 32- and 64-bit operands
//   only, and those are this file's own FLD m64). No long double arithmetic is written anywhere
//   in the core, so there is no other x87 instruction the compiler could generate;
// - the values are the same bits in a register as in memory: an Extended is loaded with FLD m80
//   and stored with FSTP m80, which copy every encoding as it is.
// The suite runs against -O2 and -O3 builds of the core as well, which shows it at those levels.
//
// On the x87 the conditions accumulate in the processor's status word; reading it (FNSTSW) or
// clearing it (FNCLEX) costs more than the operation itself, so a step runs the fast forms and
// reads the status once at its end (StepEvaluation.h).
//
// AT&T operand order: "fsub %st(1), %st" is st(0) := st(0) - st(1); only these non-popping forms
// with st(0) as destination are used, so the assembler's reversed fsubr/fdivr mnemonics of the
// popping forms never come into play.

#include <cstdint>
#include <limits>

#include "calc/float/ExtendedIntegers.h"
#include "calc/float/ExtendedOperations.h"
#include "calc/float/FloatFlags.h"
#include "calc/float/X87ControlWord.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the native extended arithmetic needs the x87 80-bit long double");

namespace ldfo::x87 {

LDFO_DECLARE_RAW_OPERATIONS()

namespace fast {

// An extended value on the register stack. Converts from and to the Extended of memory, so that
// the constants and the values steps hand on can be passed as they are. The conversions are FLD
// m80 and FSTP m80 written out: a constant is loaded from where it lies, not copied through
// integer registers onto the stack first (stores that an 80-bit load could not take its bits from
// without a stall). They meet no condition, and are not volatile: a load or a store may go where
// the compiler likes.
class Value {
 public:
  Value(long double v) : v_(v) {}  // NOLINT: a register value is a Value
  Value(const Extended& x) {       // NOLINT: FLD m80 of its bits
    asm("fldt %[x]" : "=t"(v_) : [x] "m"(x));
  }
  operator Extended() const {  // NOLINT: FSTP m80 of its bits
    Extended x;
    long double v = v_;
    asm("fstpt %[x]" : [x] "=m"(x) : "t"(v) : "st");
    return x;
  }
  long double& Register() { return v_; }

 private:
  long double v_;
};

// st(0) = a, st(1) = b, then `op`, result in st(0); b stays where it was.
#define LDFO_X87_BINARY(op)                       \
  long double r = a.Register();                   \
  asm volatile(op : "+t"(r) : "u"(b.Register())); \
  return r

// The conditions are the processor's; `flags` is there for the shape every backend shares.
inline Value Add(Value a, Value b, unsigned&) { LDFO_X87_BINARY("fadd %%st(1), %%st"); }
inline Value Subtract(Value a, Value b, unsigned&) { LDFO_X87_BINARY("fsub %%st(1), %%st"); }
inline Value Multiply(Value a, Value b, unsigned&) { LDFO_X87_BINARY("fmul %%st(1), %%st"); }
inline Value Divide(Value a, Value b, unsigned&) { LDFO_X87_BINARY("fdiv %%st(1), %%st"); }

#undef LDFO_X87_BINARY

inline Value SquareRoot(Value a, unsigned&) {
  long double r = a.Register();
  asm volatile("fsqrt" : "+t"(r));
  return r;
}
inline Value RoundToInteger(Value a, unsigned&) {
  long double r = a.Register();
  asm volatile("frndint" : "+t"(r));
  return r;
}
// FLD m64: a subnormal double reports the denormal condition, a signalling NaN the invalid one.
// By reference, so that a double in memory (an input, a stored result) is loaded from there.
inline Value FromDouble(const double& d, unsigned&) {
  long double r;
  asm volatile("fldl %[d]" : "=t"(r) : [d] "m"(d));
  return r;
}
// FSTP m64, the store that rounds to double and can overflow.
inline double ToDouble(Value a, unsigned&) {
  double r;
  asm volatile("fstpl %[r]" : [r] "=m"(r) : "t"(a.Register()) : "st");
  return r;
}

// FCHS: the sign changed, exactly and without a condition, like Negate on an Extended.
inline Value Negate(Value a) {
  long double r = a.Register();
  asm("fchs" : "+t"(r));
  return r;
}

// An integer, exactly: FILD m64 below 2^63 (the integer comes from an 8-byte store, which the
// load takes its bits from at once), the bits of ExtendedFromUint64 above. Meets no condition.
inline Value FromUint64(std::uint64_t v) {
  if (v >> 63 != 0) return Value(ExtendedFromUint64(v));
  const auto i = static_cast<std::int64_t>(v);
  long double r;
  asm("fildll %[i]" : "=t"(r) : [i] "m"(i));
  return r;
}

// FUCOMIP: quiet comparison into the integer flags; pops a, b stays.
inline Ordering Compare(Value a, Value b, unsigned&) {
  unsigned char below, equal, unordered;
  asm volatile(
      "fucomip %%st(1), %%st\n\t"
      "setb %[below]\n\t"
      "sete %[equal]\n\t"
      "setp %[unordered]"
      : [below] "=q"(below), [equal] "=q"(equal), [unordered] "=q"(unordered)
      : "t"(a.Register()), "u"(b.Register())
      : "st", "cc");
  if (unordered) return Ordering::Unordered;
  if (equal) return Ordering::Equal;
  return below ? Ordering::Less : Ordering::Greater;
}

// The conditions met since the status was last cleared. Volatile, so after every operation before
// it in the program; `after`, the step's result, stays where it is (a register, most often).
template <typename T>
inline unsigned Conditions(const T&, unsigned) {
  unsigned short sw;
  asm volatile("fnstsw %[sw]" : [sw] "=a"(sw));
  return sw & kAllFloatFlags;
}

inline void ClearConditions() { asm volatile("fnclex"); }

// FNINIT: flags and stack cleared, control word 0x037F (all masked, 64-bit significand, round to
// nearest), which is the state these operations rely on.
inline void ResetProcessor() {
  asm volatile("fninit" ::: "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

// The control word FNINIT loads, the one these operations rely on.
inline constexpr std::uint16_t kProcessorControl = 0x037F;

// The control word the processor runs with now: whatever the code that ran last on this thread
// left in it (in a Windows process that can be a DLL the system loaded: an input method, a hook,
// a printer driver).
inline std::uint16_t ProcessorControl() { return x87word::Read(); }

// Loads a control word, the conditions cleared first.
inline void LoadProcessorControl(std::uint16_t word) { x87word::Load(word); }

}  // namespace fast

}  // namespace ldfo::x87
