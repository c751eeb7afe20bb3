#include "calc/float/FloatUnit.h"

#include "calc/Errors.h"
#include "calc/Messages.h"
#include "calc/float/ExtendedArithmetic.h"

namespace ldfo {

namespace {

struct FloatEnvironment {
  std::uint16_t control = StartupFloatControl;
  unsigned status = 0;
};

// constinit: no lazy-initialisation wrapper on each access of the thread's environment.
constinit thread_local FloatEnvironment tEnvironment;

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
  fast::ResetProcessor();
  tEnvironment.status = 0;
  tEnvironment.control = StartupFloatControl;
}

void NoteFloatConditions(unsigned flags) {
  tEnvironment.status |= flags;
  const unsigned faults = flags & ~unsigned(tEnvironment.control) & kAllFloatFlags;
  if (faults != 0) [[unlikely]]
    ThrowFloatFault(faults);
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

ProcessorControlScope::ProcessorControlScope() : found_(fast::ProcessorControl()) {
  if (found_ != fast::kProcessorControl) [[unlikely]]
    fast::LoadProcessorControl(fast::kProcessorControl);
}

ProcessorControlScope::~ProcessorControlScope() {
  if (found_ != fast::kProcessorControl) [[unlikely]]
    fast::LoadProcessorControl(found_);
}

namespace fp {

namespace {
// One raw operation, then its conditions noted (and a fault thrown).
template <auto Operation, typename... Operands>
auto Checked(Operands... operands) {
  unsigned flags = 0;
  const auto result = Operation(operands..., flags);
  NoteFloatConditions(flags);
  return result;
}
}  // namespace

#define LDFO_DEFINE_CHECKED_OPERATION(Result, Name, CheckedName, Parameters, Arguments) \
  Result CheckedName Parameters { return Checked<raw::Name> Arguments; }
LDFO_EXTENDED_OPERATIONS(LDFO_DEFINE_CHECKED_OPERATION)
#undef LDFO_DEFINE_CHECKED_OPERATION
Extended FromInt32(std::int32_t i) { return raw::FromInt32(i); }
bool GreaterOrEqual(Extended a, Extended b) { return AtLeast(Compare(a, b)); }

}  // namespace fp

}  // namespace ldfo
