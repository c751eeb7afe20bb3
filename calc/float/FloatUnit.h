#pragma once
// The floating-point environment of the calculation: a control word that says which conditions
// are errors, a sticky status of the conditions met, and the checked operations that decide which
// operation of a calculation faults first. (The calculation runs each step fast and turns to
// these only to replay a step that met a fault: StepEvaluation.h.)
//
// The environment is kept in software, per thread, with the x87 control word's layout. The real
// x87 control word stays all-masked: unmasking hardware traps in a Qt process would let a fault in
// any library's code kill it. Instead each checked operation takes the conditions its one raw
// operation reports, adds them to the status and, if one of them is unmasked, resets the unit and
// throws its error kind at once. The raw operations are pure functions of their operands that
// hand back their own flags as data (ExtendedOperations.h), so the optimiser may schedule them
// as it likes but can never separate an operation from its flags, nor run a later check before an
// earlier one: the first faulting operation in program order is the one reported, and nothing
// computed after it can be seen.

#include <cstdint>

#include "calc/float/Extended.h"
#include "calc/float/ExtendedOperations.h"
#include "calc/float/FloatFlags.h"

namespace ldfo {

// Invalid operation, division by zero and overflow unmasked; denormal operand, underflow and
// precision masked; 64-bit significand; round to nearest, ties to even; infinity control set.
inline constexpr std::uint16_t StartupFloatControl = 0x1332;
// Everything masked, 64-bit significand, round to nearest: the setting of text-to-number
// conversion.
inline constexpr std::uint16_t MaskedFloatControl = 0x133F;

// A thread starts with StartupFloatControl and an empty status.
std::uint16_t FloatControlWord();
void SetFloatControlWord(std::uint16_t controlWord);
unsigned FloatStatus();  // the sticky conditions met since the last clear
void ClearFloatStatus();

// Clears every condition and loads StartupFloatControl; also puts the processor's own unit into
// its clean all-masked extended-precision state. Called at start-up and after every fault.
void ResetFloatUnit();

// Adds `flags` to the status; if any of them is unmasked, resets the unit and throws the error
// kind of the condition (EInvalidOp, EZeroDivide, EOverflow or EUnderflow; Errors.h).
void NoteFloatConditions(unsigned flags);

// Saves the caller's control word and loads another for a scope; on leaving, clears the status
// and puts the caller's control word back, also when an error leaves the scope.
class FloatControlScope {
 public:
  explicit FloatControlScope(std::uint16_t controlWord);
  ~FloatControlScope();
  FloatControlScope(const FloatControlScope&) = delete;
  FloatControlScope& operator=(const FloatControlScope&) = delete;

 private:
  std::uint16_t saved_;
};

// Runs a calculation with the processor's own unit in the setting the operations rely on, all
// masked with a 64-bit significand and rounding to nearest, whatever other code in the thread
// left in it: in a Windows process the system loads code of its own (input methods, hooks,
// printer drivers, graphics drivers) that may set a 53- or 24-bit significand, another rounding
// or unmasked faults, which would change the digits or end the process. On leaving, that code's
// control word is put back, with the conditions cleared. When the unit is already so set, as it
// is unless something changed it, the scope reads the word once and does nothing else.
class ProcessorControlScope {
 public:
  ProcessorControlScope();
  ~ProcessorControlScope();
  ProcessorControlScope(const ProcessorControlScope&) = delete;
  ProcessorControlScope& operator=(const ProcessorControlScope&) = delete;

 private:
  std::uint16_t found_;
};

// The checked operations: one raw operation each, then NoteFloatConditions; under the names of
// the list (Widen for FromDouble, Narrow for ToDouble, the store of an extended result into a
// double).
namespace fp {
#define LDFO_DECLARE_CHECKED_OPERATION(Result, Name, CheckedName, Parameters, Arguments) \
  Result CheckedName Parameters;
LDFO_EXTENDED_OPERATIONS(LDFO_DECLARE_CHECKED_OPERATION)
#undef LDFO_DECLARE_CHECKED_OPERATION
Extended FromInt32(std::int32_t i);
bool GreaterOrEqual(Extended a, Extended b);
}  // namespace fp

}  // namespace ldfo
