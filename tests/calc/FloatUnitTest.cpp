/*
 * Exercises the extended-precision operations, the control and status words behind them, and the
 * errors they raise. Operations run under the start-up word first, then under changed masks, to
 * show which conditions throw and which merely leave a flag. Further tests cover restoring the
 * word after an error and its separate value in a new thread. The last ones check the exception
 * hierarchy, the message patterns and the model's constants, on which the calculation builds.
 */
#include <limits>
#include <thread>

#include "TestSupport.h"
#include "calc/CrystalModel.h"
#include "calc/Messages.h"
#include "calc/float/ExtendedArithmetic.h"
#include "calc/float/FloatUnit.h"

namespace ldfo {
namespace {

// The first argument holds the sign and the biased exponent, the second the 64-bit significand
// with its explicit integer bit. 3FFF is the bias itself, so this is 1.0.
constexpr Extended kOne = MakeExtended(0x3FFF, kIntegerBit);
constexpr Extended kZero = MakeExtended(0x0000, 0);
// Only the sign bit is set, which makes a zero that divides with the same error as the positive
// one.
constexpr Extended kNegZero = MakeExtended(0x8000, 0);
// 7FFE is the highest exponent of a finite value, since 7FFF is kept for infinities and NaNs. With
// every significand bit set, a product of two such values must overflow.
constexpr Extended kLargest = MakeExtended(0x7FFE, ~0ULL);
constexpr Extended kSmallestNormal = MakeExtended(0x0001, kIntegerBit);

struct Fault {
  const char* name;
  std::function<void()> operation;
  const char* error;  // "" when it completes
};

class FloatUnitFaults : public CalcTest, public ::testing::WithParamInterface<Fault> {};

// Under the start-up control word exactly invalid operation, division by zero and overflow are
// errors; each reported fault leaves the unit reset.
TEST_P(FloatUnitFaults, UnderStartupControl) {
  EXPECT_EQ(ErrorOf(GetParam().operation), GetParam().error);
  EXPECT_EQ(FloatControlWord(), StartupFloatControl);
  // The status is checked only after an error. An operation that completes may leave flags of
  // masked conditions behind, as the inexact 1/3 does.
  if (*GetParam().error) {
    EXPECT_EQ(FloatStatus(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FloatUnitFaults,
    ::testing::Values(
        Fault{"ZeroByZero", [] { fp::Divide(kZero, kZero); },
              "EInvalidOp: Invalid floating point operation"},
        Fault{"OneByZero", [] { fp::Divide(kOne, kZero); },
              "EZeroDivide: Floating point division by zero"},
        Fault{"OneByMinusZero", [] { fp::Divide(kOne, kNegZero); },
              "EZeroDivide: Floating point division by zero"},
        Fault{"SquareRootOfMinusOne", [] { fp::SquareRoot(Negate(kOne)); },
              "EInvalidOp: Invalid floating point operation"},
        Fault{"SquareRootOfMinusZero", [] { EXPECT_EQ(fp::SquareRoot(kNegZero), kNegZero); }, ""},
        Fault{"ExtendedOverflow", [] { fp::Multiply(kLargest, kLargest); },
              "EOverflow: Floating point overflow"},
        Fault{"StoreBeyondDouble",
              [] { fp::Narrow(fp::Multiply(fp::Widen(1e300), fp::Widen(1e10))); },
              "EOverflow: Floating point overflow"},
        // Underflow and precision are masked: a subnormal double or zero comes out silently.
        Fault{"StoreBelowDouble",
              [] { EXPECT_EQ(fp::Narrow(fp::Multiply(fp::Widen(1e-300), fp::Widen(1e-30))), 0.0); },
              ""},
        Fault{"ExtendedUnderflow", [] { fp::Multiply(kSmallestNormal, kSmallestNormal); }, ""},
        Fault{"Inexact", [] { fp::Divide(kOne, fp::FromInt32(3)); }, ""},
        Fault{"SubnormalOperand",
              [] {
                // The smallest subnormal double is an ordinary number in the wider exponent range
                // of the extended format, so the round trip must give it back exactly.
                EXPECT_EQ(fp::Narrow(fp::Widen(std::numeric_limits<double>::denorm_min())),
                          std::numeric_limits<double>::denorm_min());
              },
              ""}),
    [](const auto& info) { return std::string(info.param.name); });

class FloatUnitControl : public CalcTest {};

TEST_F(FloatUnitControl, MaskedConditionsAccumulateInTheStatus) {
  SetFloatControlWord(MaskedFloatControl);
  const Extended inf = fp::Divide(kOne, kZero);
  // With the condition masked, division by zero does not throw but returns infinity: the top
  // exponent with just the integer bit set.
  EXPECT_EQ(inf, MakeExtended(0x7FFF, kIntegerBit));
  fp::Divide(kOne, fp::FromInt32(3));
  // The flags are sticky: the exact 1/0 set the first, the inexact 1/3 added the second, and
  // neither goes away until the status is cleared.
  EXPECT_EQ(FloatStatus(), unsigned{kZeroDivideFlag | kPrecisionFlag});
  ClearFloatStatus();
  EXPECT_EQ(FloatStatus(), 0u);
}

TEST_F(FloatUnitControl, OtherUnmaskedConditionsMapToTheirKinds) {
  // A set bit in the control word masks its condition, so removing the bit turns that condition
  // into an error.
  SetFloatControlWord(StartupFloatControl & ~kUnderflowFlag);
  // The inner 1/3 is inexact, which stays masked here; multiplying it with the smallest normal
  // value falls below the normal range and raises the underflow.
  EXPECT_EQ(ErrorOf([] { fp::Multiply(kSmallestNormal, fp::Divide(kOne, fp::FromInt32(3))); }),
            "EUnderflow: Floating point underflow");
  // The word has to be loaded again because the previous fault reset it. Precision loss has no
  // error kind of its own and is reported as an invalid operation.
  SetFloatControlWord(StartupFloatControl & ~kPrecisionFlag);
  EXPECT_EQ(ErrorOf([] { fp::Divide(kOne, fp::FromInt32(3)); }),
            "EInvalidOp: Invalid floating point operation");
  EXPECT_EQ(FloatControlWord(), StartupFloatControl);  // reset by the fault
}

TEST_F(FloatUnitControl, ScopeRestoresTheCallersWordWhenAnErrorLeavesIt) {
  // A word other than the start-up one is needed here, or a reset could not be told from a restore
  // by the scope.
  SetFloatControlWord(0x037F);
  EXPECT_NE(ErrorOf([] {
              FloatControlScope scope(StartupFloatControl);
              EXPECT_EQ(FloatControlWord(), StartupFloatControl);
              throw EAbort(std::string(MessageText(Msg::SOperationAborted)));
            }),
            "");
  EXPECT_EQ(FloatControlWord(), 0x037F);
}

TEST_F(FloatUnitControl, EveryThreadStartsWithTheStartupWord) {
  SetFloatControlWord(0x037F);
  std::uint16_t seen = 0;
  // The changed word belongs to the calling thread. The join both ends the thread and makes its
  // write to seen visible before the check.
  std::thread([&] { seen = FloatControlWord(); }).join();
  EXPECT_EQ(seen, StartupFloatControl);
}

TEST_F(FloatUnitControl, ResetClearsStatusAndLoadsTheStartupWord) {
  SetFloatControlWord(MaskedFloatControl);
  fp::Divide(kOne, kZero);
  ResetFloatUnit();
  // The literal fixes the value of the start-up word itself, which comparisons with the constant
  // would not notice changing.
  EXPECT_EQ(FloatControlWord(), 0x1332);
  EXPECT_EQ(FloatStatus(), 0u);
}

TEST(ErrorKinds, FollowTheTree) {
  const EZeroDivide zero(std::string(MessageText(Msg::SZeroDivide)));
  const EMathError& math = zero;
  const EExternal& external = math;
  const Exception& root = external;
  const std::exception& standard = root;
  EXPECT_STREQ(standard.what(), "Floating point division by zero");
  EXPECT_STREQ(root.ClassName(), "EZeroDivide");
  // The downcast starts from the root type and must arrive at the same subobject as the implicit
  // conversion above.
  EXPECT_EQ(dynamic_cast<const EMathError*>(static_cast<const Exception*>(&zero)), &math);
  const EConvertError convert("x");
  // A conversion error is not among the external errors, so the cast gives null.
  EXPECT_EQ(dynamic_cast<const EExternal*>(static_cast<const Exception*>(&convert)), nullptr);
}

TEST(Messages, FillPatternsLiterally) {
  // Arguments are inserted as they are: percent signs inside them are not read as further
  // placeholders. A missing argument, as in the last check, leaves its place empty.
  EXPECT_EQ(FormatMessage(Msg::SInvalidFloat, {"%s%p"}),
            "'%s%p' is not a valid floating point value");
  EXPECT_EQ(FormatMessage(Msg::SException, {"EZeroDivide", "ldfo", "0x1", "m", "."}),
            "Exception EZeroDivide in module ldfo at 0x1.\nm.");
  EXPECT_EQ(FormatMessage(Msg::SInvalidFloat, {}), "'' is not a valid floating point value");
}

// The model's constants: P·P rounded is K, and K is what its 19-digit decimal reads as.
TEST(ModelConstants, KIsTheRoundedSquareOfP) {
  // This test has no fixture, so it puts the unit into the start-up state itself before relying on
  // the rounding of the product.
  ResetFloatUnit();
  EXPECT_EQ(fp::Multiply(kP, kP), kK);
}

}  // namespace
}  // namespace ldfo
