#include "FloatUnit.h"

#include "Errors.h"
#include "ExtendedArithmetic.h"
#include "FastArithmetic.h"
#include "Messages.h"

namespace ldfo {

namespace {

struct FloatEnvironment {
  std::uint16_t control = StartupFloatControl;
  unsigned status = 0;
};

// constinit: no lazy-initialisation wrapper on each access of the thread's environment.
constinit thread_local FloatEnvironment tEnvironment;

void ResetProcessorUnit() {
#if defined(__i386__) || defined(__x86_64__)
  // FNINIT: flags and stack cleared, control word 0x037F (all masked, 64-bit significand,
  // round to nearest), which is the state the native raw operations rely on.
  asm volatile("fninit" ::: "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
#endif
}

// Which error an unmasked condition becomes, in the order the x87 checks them within one
// instruction: invalid operand, denormal operand, division by zero, overflow or underflow,
// precision. Only the first three of these can be unmasked by StartupFloatControl.
[[noreturn]] void ThrowFloatFault(unsigned faults) {
  ResetFloatUnit();
  if (faults & kInvalidFlag) throw EInvalidOp(std::string(MessageText(Msg::SInvalidOp)));
  if (faults & kDenormalFlag) throw EUnderflow(std::string(MessageText(Msg::SUnderflow)));
  if (faults & kZeroDivideFlag) throw EZeroDivide(std::string(MessageText(Msg::SZeroDivide)));
  if (faults & kOverflowFlag) throw EOverflow(std::string(MessageText(Msg::SOverflow)));
  if (faults & kUnderflowFlag) throw EUnderflow(std::string(MessageText(Msg::SUnderflow)));
  throw EInvalidOp(std::string(MessageText(Msg::SInvalidOp)));  // precision
}

}  // namespace

std::uint16_t FloatControlWord() { return tEnvironment.control; }
void SetFloatControlWord(std::uint16_t controlWord) { tEnvironment.control = controlWord; }
unsigned FloatStatus() { return tEnvironment.status; }
void ClearFloatStatus() {
  tEnvironment.status = 0;
  fast::ClearConditions();
}

void ResetFloatUnit() {
  ResetProcessorUnit();
  tEnvironment.status = 0;
  tEnvironment.control = StartupFloatControl;
}

void NoteFloatConditions(unsigned flags) {
  tEnvironment.status |= flags;
  const unsigned faults = flags & ~unsigned(tEnvironment.control) & kAllFloatFlags;
  if (faults != 0) ThrowFloatFault(faults);
}

FloatControlScope::FloatControlScope(std::uint16_t controlWord) : saved_(tEnvironment.control) {
  tEnvironment.control = controlWord;
  // The processor itself is not cleared on entry or exit: between steps it holds at most masked
  // conditions, which can only add to masked bits of a status (StepEvaluation.h).
  tEnvironment.status = 0;
}

FloatControlScope::~FloatControlScope() {
  tEnvironment.status = 0;
  tEnvironment.control = saved_;
}

namespace fp {

namespace {
// NoteFloatConditions with its common case inline: conditions noted, none of them a fault.
template <typename T>
T Checked(T result, unsigned flags) {
  tEnvironment.status |= flags;
  const unsigned faults = flags & ~unsigned(tEnvironment.control) & kAllFloatFlags;
  if (faults != 0) [[unlikely]]
    ThrowFloatFault(faults);
  return result;
}
}  // namespace

Extended Add(Extended a, Extended b) {
  unsigned f;
  Extended r = raw::Add(a, b, f);
  return Checked(r, f);
}
Extended Subtract(Extended a, Extended b) {
  unsigned f;
  Extended r = raw::Subtract(a, b, f);
  return Checked(r, f);
}
Extended Multiply(Extended a, Extended b) {
  unsigned f;
  Extended r = raw::Multiply(a, b, f);
  return Checked(r, f);
}
Extended Divide(Extended a, Extended b) {
  unsigned f;
  Extended r = raw::Divide(a, b, f);
  return Checked(r, f);
}
Extended SquareRoot(Extended a) {
  unsigned f;
  Extended r = raw::SquareRoot(a, f);
  return Checked(r, f);
}
Extended RoundToInteger(Extended a) {
  unsigned f;
  Extended r = raw::RoundToInteger(a, f);
  return Checked(r, f);
}
Extended Widen(double d) {
  unsigned f;
  Extended r = raw::FromDouble(d, f);
  return Checked(r, f);
}
double Narrow(Extended a) {
  unsigned f;
  double r = raw::ToDouble(a, f);
  return Checked(r, f);
}
Extended FromInt32(std::int32_t i) { return raw::FromInt32(i); }
bool GreaterOrEqual(Extended a, Extended b) {
  unsigned f;
  const raw::Ordering o = raw::Compare(a, b, f);
  Checked(0, f);
  return o == raw::Ordering::Greater || o == raw::Ordering::Equal;
}

}  // namespace fp

}  // namespace ldfo
