/*
 * Runs each operation through its implementations and compares values, condition flags and raised
 * errors with the exact reference. The Check functions compute the reference outcome, wrap each
 * implementation in a lambda of one common shape and hand them to CheckLayers, which stops at the
 * first mismatch and returns a message. The checked operations work on the shared float unit, so
 * CheckLayers sets the control word and clears the status around them, and the order of those
 * calls matters.
 */
#include "OperationChecks.h"

#include <typeinfo>
#include <utility>

#include "MpfrValue.h"
#include "calc/Errors.h"
#include "calc/float/ExtendedArithmetic.h"
#include "calc/float/FloatFlags.h"
#include "calc/float/FloatUnit.h"
#include "calc/soft/Operations.h"

namespace ldfo::reference {

// The fields are filled by position: raw, soft, checked, then the reference function of this
// namespace. Raw and soft have the same type, so the compiler would not notice if they were
// swapped.
const BinaryOperation kAdd{"Add", raw::Add, soft::Add, fp::Add, Add};
const BinaryOperation kSubtract{"Subtract", raw::Subtract, soft::Subtract, fp::Subtract, Subtract};
const BinaryOperation kMultiply{"Multiply", raw::Multiply, soft::Multiply, fp::Multiply, Multiply};
const BinaryOperation kDivide{"Divide", raw::Divide, soft::Divide, fp::Divide, Divide};
const UnaryOperation kSquareRoot{"SquareRoot", raw::SquareRoot, soft::SquareRoot, fp::SquareRoot,
                                 SquareRoot};
const UnaryOperation kRoundToInteger{"RoundToInteger", raw::RoundToInteger, soft::RoundToInteger,
                                     fp::RoundToInteger, RoundToInteger};

std::string FlagNames(unsigned flags) {
  static constexpr struct {
    unsigned bit;
    const char* name;
  } kNames[] = {{kInvalidFlag, "invalid"},       {kDenormalFlag, "denormal"},
                {kZeroDivideFlag, "zerodivide"}, {kOverflowFlag, "overflow"},
                {kUnderflowFlag, "underflow"},   {kPrecisionFlag, "precision"}};
  std::string text;
  auto add = [&text](const char* name) {
    if (!text.empty()) text += '|';
    text += name;
  };
  for (const auto& n : kNames) {
    if (flags & n.bit) add(n.name);
  }
  // Bits outside the known conditions still show up in a message, for example when an
  // implementation left the flags at the ~0u that CheckRaw puts there.
  if (flags & ~kAllFloatFlags) add("other bits");
  return text.empty() ? "none" : text;
}

namespace {

// The error kind the start-up control word makes of these conditions, "" when it makes none.
// Within one operation the x87 ranks an invalid operation before a division by zero before an
// overflow; the start-up word leaves exactly these three unmasked.
std::string ExpectedError(unsigned flags) {
  // A set bit in the control word masks the condition at the same position, so this keeps the
  // unmasked ones. Overflow with precision leaves overflow alone, since precision is masked at
  // start-up, and the answer is EOverflow.
  const unsigned faults = flags & ~unsigned{StartupFloatControl} & kAllFloatFlags;
  if (faults & kInvalidFlag) return "EInvalidOp";
  if (faults & kZeroDivideFlag) return "EZeroDivide";
  if (faults & kOverflowFlag) return "EOverflow";
  // This text equals nothing that ErrorKindOf returns, so such a condition makes the start-up
  // check fail with a readable message.
  if (faults != 0) return "an error for " + FlagNames(faults);
  return "";
}

// Turns what a call throws into the same strings that ExpectedError gives, with "" for a normal
// return, so the two can be compared directly. Handlers are tried in order, so the general one has
// to stay last.
template <typename Call>
std::string ErrorKindOf(Call call) {
  try {
    call();
  } catch (const EInvalidOp&) {
    return "EInvalidOp";
  } catch (const EZeroDivide&) {
    return "EZeroDivide";
  } catch (const EOverflow&) {
    return "EOverflow";
  } catch (const EUnderflow&) {
    return "EUnderflow";
  } catch (const std::exception& e) {
    return std::string("unexpected ") + typeid(e).name();
  }
  return "";
}

bool SameResult(Extended expected, Extended got) {
  // The reference has a single NaN to offer, so any quiet NaN matches it; a signalling result does
  // not.
  return IsNaN(expected) ? IsQuietNaN(got) : expected == got;
}
// Compares bits rather than doubles, so that minus zero and plus zero count as different and a NaN
// can be matched by kind.
bool SameDouble(std::uint64_t expected, std::uint64_t got) {
  return IsDoubleNaN(expected) ? IsDoubleNaN(got) && !IsDoubleSignallingNaN(got) : expected == got;
}

// These overloads let the templates below print whichever result type they are checking.
std::string Show(Extended x) { return Describe(x); }
std::string Show(double d) { return DescribeDouble(BitsOf(d)); }
std::string Show(bool b) { return b ? "true" : "false"; }

// One implementation of the raw operation against the reference.
template <typename Result, typename Raw, typename Same>
::testing::AssertionResult CheckRaw(const std::string& what, const char* implementation,
                                    Result expected, unsigned expectedFlags, Raw raw, Same same) {
  // Starting from all ones exposes an implementation that does not write its flags, or only adds
  // bits to them; 0 would hide that whenever no condition is expected.
  unsigned rawFlags = ~0u;
  const Result rawResult = raw(rawFlags);
  if (!same(expected, rawResult) || rawFlags != expectedFlags) {
    return ::testing::AssertionFailure()
           << what << ": exact " << Show(expected) << " [" << FlagNames(expectedFlags) << "], "
           << implementation << " gave " << Show(rawResult) << " [" << FlagNames(rawFlags) << "]";
  }
  return ::testing::AssertionSuccess();
}

// The ways through one operation: the raw operation of this build, the processor-independent
// one (the same where there is no x87), and the checked operation masked and at start-up;
// `same` tells whether a result matches the reference.
template <typename Result, typename Raw, typename Soft, typename Checked, typename Same>
::testing::AssertionResult CheckLayers(const std::string& what, Result expected,
                                       unsigned expectedFlags, Raw raw, Soft soft, Checked checked,
                                       Same same) {
  if (auto r = CheckRaw(what, "raw", expected, expectedFlags, raw, same); !r) return r;
  if (auto r = CheckRaw(what, "soft", expected, expectedFlags, soft, same); !r) return r;

  // Clears whatever earlier calls left in the status, so that the flags read below come from this
  // one operation.
  ResetFloatUnit();
  SetFloatControlWord(MaskedFloatControl);
  Result maskedResult{};
  const std::string maskedError = ErrorKindOf([&] { maskedResult = checked(); });
  // Has to be read before the reset that follows, which clears the status. That reset also brings
  // back the start-up control word for the second run.
  const unsigned status = FloatStatus();
  ResetFloatUnit();
  if (!maskedError.empty() || !same(expected, maskedResult) || status != expectedFlags) {
    return ::testing::AssertionFailure()
           << what << " all masked: exact " << Show(expected) << " [" << FlagNames(expectedFlags)
           << "], checked gave " << (maskedError.empty() ? Show(maskedResult) : maskedError)
           << " with status [" << FlagNames(status) << "]";
  }

  Result startupResult{};
  // The second run works under the start-up word, where the same conditions may raise an error
  // instead of returning a result.
  const std::string error = ErrorKindOf([&] { startupResult = checked(); });
  const std::string expectedError = ExpectedError(expectedFlags);
  if (error != expectedError) {
    return ::testing::AssertionFailure()
           << what << " at start-up: expected "
           << (expectedError.empty() ? "no error" : expectedError) << " for ["
           << FlagNames(expectedFlags) << "], got " << (error.empty() ? "no error" : error);
  }
  // After an error startupResult still holds its initial value, so it is compared only when
  // nothing was raised.
  if (error.empty() && !same(expected, startupResult)) {
    return ::testing::AssertionFailure() << what << " at start-up: exact " << Show(expected)
                                         << ", checked gave " << Show(startupResult);
  }
  // Looks at the unit before the reset below, because the checked operation itself must have
  // restored the control word and cleared the status when it raised the error.
  if (!error.empty() && (FloatControlWord() != StartupFloatControl || FloatStatus() != 0)) {
    return ::testing::AssertionFailure()
           << what << ": after " << error << " the unit is not reset (control 0x" << std::hex
           << FloatControlWord() << ", status [" << FlagNames(FloatStatus()) << "])";
  }
  ResetFloatUnit();
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult CheckBinary(const BinaryOperation& op, Extended a, Extended b) {
  const Outcome exact = op.exact(a, b);
  // The lambdas capture the operands by reference, which is enough because CheckLayers has made
  // all its calls before it returns.
  return CheckLayers(
      std::string(op.name) + "(" + Describe(a) + ", " + Describe(b) + ")", exact.value, exact.flags,
      [&](unsigned& f) { return op.raw(a, b, f); }, [&](unsigned& f) { return op.soft(a, b, f); },
      [&] { return op.checked(a, b); }, SameResult);
}

::testing::AssertionResult CheckUnary(const UnaryOperation& op, Extended a) {
  const Outcome exact = op.exact(a);
  return CheckLayers(
      std::string(op.name) + "(" + Describe(a) + ")", exact.value, exact.flags,
      [&](unsigned& f) { return op.raw(a, f); }, [&](unsigned& f) { return op.soft(a, f); },
      [&] { return op.checked(a); }, SameResult);
}

::testing::AssertionResult CheckFromDouble(std::uint64_t doubleBits) {
  const Outcome exact = FromDouble(doubleBits);
  // The reference works on the bit pattern, while the implementations take a double made from the
  // same bits.
  const double d = DoubleOf(doubleBits);
  return CheckLayers(
      "FromDouble(" + DescribeDouble(doubleBits) + ")", exact.value, exact.flags,
      [&](unsigned& f) { return raw::FromDouble(d, f); },
      [&](unsigned& f) { return soft::FromDouble(d, f); }, [&] { return fp::Widen(d); },
      SameResult);
}

::testing::AssertionResult CheckToDouble(Extended a) {
  const DoubleOutcome exact = ToDouble(a);
  // The reference bits become a double to fit the common result type, and the comparison turns
  // both sides back into bits for SameDouble.
  return CheckLayers(
      "ToDouble(" + Describe(a) + ")", DoubleOf(exact.bits), exact.flags,
      [&](unsigned& f) { return raw::ToDouble(a, f); },
      [&](unsigned& f) { return soft::ToDouble(a, f); }, [&] { return fp::Narrow(a); },
      [](double e, double g) { return SameDouble(BitsOf(e), BitsOf(g)); });
}

::testing::AssertionResult CheckFromInt32(std::int32_t i) {
  const Outcome exact = FromInt32(i);
  return CheckLayers(
      "FromInt32(" + std::to_string(i) + ")", exact.value, exact.flags,
      [&](unsigned& f) {
        f = 0;  // exact by its nature: the operation reports nothing
        return raw::FromInt32(i);
      },
      [&](unsigned& f) {
        // Without this the ~0u set by CheckRaw would remain and be reported as a mismatch.
        f = 0;
        return soft::FromInt32(i);
      },
      [&] { return fp::FromInt32(i); }, SameResult);
}

::testing::AssertionResult CheckCompare(Extended a, Extended b) {
  const CompareOutcome exact = Compare(a, b);
  const std::string what = "Compare(" + Describe(a) + ", " + Describe(b) + ")";
  static constexpr raw::Ordering kOrders[] = {raw::Ordering::Less, raw::Ordering::Equal,
                                              raw::Ordering::Greater, raw::Ordering::Unordered};
  // The reference order serves as an index, so the table must list its entries in the numeric
  // order of that enumeration.
  const raw::Ordering expected = kOrders[static_cast<int>(exact.order)];
  using CompareFunction = raw::Ordering (*)(Extended, Extended, unsigned&);
  const std::pair<const char*, CompareFunction> implementations[] = {{"raw", raw::Compare},
                                                                     {"soft", soft::Compare}};
  // The full order is compared here because the later check sees only a bool, which cannot tell
  // Less from Unordered or Equal from Greater.
  for (const auto& [name, compare] : implementations) {
    unsigned flags = ~0u;
    const raw::Ordering got = compare(a, b, flags);
    if (got != expected || flags != exact.flags) {
      return ::testing::AssertionFailure()
             << what << ": exact order " << static_cast<int>(expected) << " ["
             << FlagNames(exact.flags) << "], " << name << " gave " << static_cast<int>(got) << " ["
             << FlagNames(flags) << "]";
    }
  }
  // The checked form answers a >= b, which an unordered pair never is.
  const bool atLeast = expected == raw::Ordering::Greater || expected == raw::Ordering::Equal;
  // Adds the masked and start-up runs of the checked comparison. Raw and soft are reduced to the
  // same yes or no, so an unordered pair gives false, with its flags still compared.
  return CheckLayers(
      what + " >=", atLeast, exact.flags,
      [&](unsigned& f) {
        const raw::Ordering o = raw::Compare(a, b, f);
        return o == raw::Ordering::Greater || o == raw::Ordering::Equal;
      },
      [&](unsigned& f) {
        const raw::Ordering o = soft::Compare(a, b, f);
        return o == raw::Ordering::Greater || o == raw::Ordering::Equal;
      },
      [&] { return fp::GreaterOrEqual(a, b); }, [](bool e, bool g) { return e == g; });
}

}  // namespace ldfo::reference
