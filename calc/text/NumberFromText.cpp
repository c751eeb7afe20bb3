#include <algorithm>
#include <limits>

#include "calc/Errors.h"
#include "calc/Messages.h"
#include "calc/float/ExtendedIntegers.h"
#include "calc/float/FloatUnit.h"
#include "calc/float/StepEvaluation.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"
#include "calc/text/NumberValue.h"
#include "calc/text/PowerScaling.h"

namespace ldfo {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A = A·10 + digit for every digit, each step one extended operation. While the digits read so
// far form an integer below 2^64 both operations are exact, so that stretch is done in a 64-bit
// integer (the same bits, a fraction of the work) and the extended steps take over after it.
template <typename Ops>
class DigitAccumulator {
 public:
  explicit DigitAccumulator(Ops& ops) : ops_(ops) {}
  void Push(unsigned digit) {
    if (!extended_) {
      if (exact_ <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
        exact_ = exact_ * 10 + digit;
        return;
      }
      value_ = ExtendedFromUint64(exact_);
      extended_ = true;
    }
    value_ = ops_.Add(ops_.Multiply(value_, kTen), ExtendedFromUint64(digit));
  }
  Extended Value() const { return extended_ ? value_ : ExtendedFromUint64(exact_); }

 private:
  static constexpr Extended kTen = ExtendedFromUint64(10);
  Ops& ops_;
  std::uint64_t exact_ = 0;
  bool extended_ = false;
  Extended value_;
};

// Reading of exponent digits stops once the exponent reaches this, so the largest that can be
// written is 4999; beyond 4932 every non-zero mantissa overflows anyway.
constexpr std::int32_t kExponentDigitsStop = 500;
// Up to this many digits the mantissa is an integer below 2^64, so it needs no extended step.
constexpr std::size_t kExactDigits = 19;

// The parts of a well-formed number text, read without any arithmetic.
struct NumberShape {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::int32_t exponent = 0;  // with its sign
  // The integer of all the mantissa's digits, taken while they are read; it is their value only
  // for up to kExactDigits of them (beyond, it has wrapped around and is not used).
  std::uint64_t digitsValue = 0;

  std::size_t DigitCount() const { return integerDigits.size() + fractionDigits.size(); }
  // The power of ten the mantissa's digits are scaled by. A text can hold more fraction digits
  // than an int32 counts; every power below -5119 scales to zero, so clamping there changes
  // nothing.
  std::int64_t Power() const {
    const std::int64_t power = std::int64_t{exponent} - std::int64_t(fractionDigits.size());
    return std::max<std::int64_t>(power, std::numeric_limits<std::int32_t>::min());
  }
};

// Spaces, sign, digits, separator and digits, exponent, spaces; false for anything else.
bool ReadShape(std::string_view text, std::string_view separator, NumberShape& shape) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipSpaces = [&] {
    while (i < n && text[i] == ' ') ++i;
  };
  auto digits = [&] {
    const std::size_t start = i;
    std::uint64_t value = shape.digitsValue;
    for (; i < n && IsDigit(text[i]); ++i)
      value = value * 10 + static_cast<unsigned>(text[i] - '0');
    shape.digitsValue = value;
    return text.substr(start, i - start);
  };

  skipSpaces();
  if (i < n && (text[i] == '+' || text[i] == '-')) shape.negative = text[i++] == '-';
  shape.integerDigits = digits();
  bool consumed = !shape.integerDigits.empty();
  // Most separators are one byte (a full stop, a comma): compared as a byte.
  const bool atSeparator = separator.size() == 1 ? i < n && text[i] == separator[0]
                                                 : text.substr(i).starts_with(separator);
  if (atSeparator) {
    i += separator.size();
    consumed = true;
    shape.fractionDigits = digits();
  }
  if (!consumed) return false;

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    std::int32_t exponent = 0;
    while (i < n && IsDigit(text[i]) && exponent < kExponentDigitsStop)
      exponent = exponent * 10 + (text[i++] - '0');
    shape.exponent = exponentNegative ? -exponent : exponent;
  }

  skipSpaces();
  return i == n;
}

// The value of a well-formed text, as a value of the set. Overflow is left in the conditions for
// the caller to see.
template <typename Ops>
auto ValueOf(Ops& ops, const NumberShape& shape) {
  using Value = decltype(ops.FromUint64(0));
  if (shape.DigitCount() <= kExactDigits && shape.Power() > -kScaleLimit) {
    // The common text: its digits an integer below 2^64, scaled at most once.
    const Value value = ScaleByPowerOfTenWith(ops, ops.FromUint64(shape.digitsValue),
                                              static_cast<std::int32_t>(shape.Power()));
    return shape.negative ? Negate(value) : value;  // so that "-0" is negative zero
  }
  DigitAccumulator<Ops> mantissa(ops);
  for (const char c : shape.integerDigits) mantissa.Push(static_cast<unsigned>(c - '0'));
  for (const char c : shape.fractionDigits) mantissa.Push(static_cast<unsigned>(c - '0'));

  // Fraction digits count against the exponent, so a long fraction can ask for a power far
  // below -5119, where the scaling gives zero whatever the digits, although the text's value lies
  // in range ("0," with a thousand digits and "E-4200" is about 1e-4201). Dividing by 10^4608
  // first brings the rest within the scaling's reach; only a value truly below the range reads
  // as zero.
  std::int64_t power = shape.Power();
  Extended value = mantissa.Value();
  constexpr std::int32_t kLargestTablePower = 4608;
  while (power <= -kScaleLimit && !IsZero(value)) {
    value = ScaleByPowerOfTenWith(ops, value, -kLargestTablePower);
    power += kLargestTablePower;
  }
  // Scaling by 10^0 is the value itself: an integer text goes without the arithmetic.
  if (power != 0) value = ScaleByPowerOfTenWith(ops, value, static_cast<std::int32_t>(power));
  return Value(shape.negative ? Negate(value) : value);
}

}  // namespace

namespace {

// The reading of NumberFromText, its value as `Exact`, the set that builds the exact integers,
// makes it: an Extended in memory (CheckedOps) or a value of the backend (FastOps).
template <typename Exact>
auto ReadNumberText(std::string_view text) {
  // Also a text that is no number leaves the status cleared and the caller's control word.
  FloatControlScope masked(MaskedFloatControl);
  NumberShape shape;
  if (!ReadShape(text, DecimalSeparatorText(), shape))
    throw EConvertError(FormatMessage(Msg::SInvalidFloat, {text}));
  Exact exact;
  using Result = decltype(ValueOf(exact, shape));
  // An integer of up to 19 digits is its value exactly: built with no operation that could meet
  // a condition, so there is no status to look at.
  if (shape.Power() == 0 && shape.DigitCount() <= kExactDigits) return ValueOf(exact, shape);
  const Result value = EvaluateStep([&](auto& ops) { return ValueOf(ops, shape); });
  if ((FloatStatus() & (kOverflowFlag | kInvalidFlag)) != 0)
    throw EConvertError(FormatMessage(Msg::SInvalidFloat, {text}));
  return value;
}

}  // namespace

fast::Value NumberValueFromText(std::string_view text) { return ReadNumberText<FastOps>(text); }

Extended NumberFromText(std::string_view text) { return ReadNumberText<CheckedOps>(text); }

}  // namespace ldfo
