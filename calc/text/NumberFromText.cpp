#include <limits>

#include "calc/Errors.h"
#include "calc/Messages.h"
#include "calc/float/ExtendedIntegers.h"
#include "calc/float/FloatUnit.h"
#include "calc/float/StepEvaluation.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"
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

struct Reading {
  bool wellFormed = false;
  Extended value;
};

// Reads the number's shape and does its arithmetic. Overflow is left in the conditions for the
// caller to see.
template <typename Ops>
Reading ReadNumber(Ops& ops, std::string_view text, std::string_view separator) {
  Reading result;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipSpaces = [&] {
    while (i < n && text[i] == ' ') ++i;
  };

  skipSpaces();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  DigitAccumulator<Ops> mantissa(ops);
  const std::size_t digitsStart = i;
  while (i < n && IsDigit(text[i])) mantissa.Push(static_cast<unsigned>(text[i++] - '0'));
  bool consumed = i > digitsStart;

  std::int64_t fractionDigits = 0;
  // Most separators are one byte (a full stop, a comma): compared as a byte.
  const bool atSeparator = separator.size() == 1 ? i < n && text[i] == separator[0]
                                                 : text.substr(i).starts_with(separator);
  if (atSeparator) {
    i += separator.size();
    consumed = true;
    while (i < n && IsDigit(text[i])) {
      mantissa.Push(static_cast<unsigned>(text[i++] - '0'));
      ++fractionDigits;
    }
  }
  if (!consumed) return result;

  std::int32_t exponent = 0;
  bool exponentNegative = false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < kExponentDigitsStop)
      exponent = exponent * 10 + (text[i++] - '0');
  }

  skipSpaces();
  if (i != n) return result;

  // A text can hold more fraction digits than an int32 counts; every power below -5119 scales
  // to zero, so clamping there changes nothing.
  std::int64_t power = (exponentNegative ? -std::int64_t{exponent} : exponent) - fractionDigits;
  if (power < std::numeric_limits<std::int32_t>::min())
    power = std::numeric_limits<std::int32_t>::min();
  // Fraction digits count against the exponent, so a long fraction can ask for a power far
  // below -5119, where the scaling gives zero whatever the digits, although the text's value lies
  // in range ("0," with a thousand digits and "E-4200" is about 1e-4201). Dividing by 10^4608
  // first brings the rest within the scaling's reach; only a value truly below the range reads
  // as zero.
  Extended value = mantissa.Value();
  constexpr std::int32_t kLargestTablePower = 4608;
  while (power <= -kScaleLimit && !IsZero(value)) {
    value = ScaleByPowerOfTenWith(ops, value, -kLargestTablePower);
    power += kLargestTablePower;
  }
  // Scaling by 10^0 is the value itself: an integer text goes without the arithmetic.
  if (power != 0) value = ScaleByPowerOfTenWith(ops, value, static_cast<std::int32_t>(power));
  result.value = value;
  if (negative) result.value = Negate(result.value);  // so that "-0" is negative zero
  result.wellFormed = true;
  return result;
}

}  // namespace

Extended NumberFromText(std::string_view text) {
  Reading reading;
  bool inRange;
  {
    FloatControlScope masked(MaskedFloatControl);
    const std::string_view separator = DecimalSeparatorText();
    reading = EvaluateStep([&](auto& ops) { return ReadNumber(ops, text, separator); });
    inRange = (FloatStatus() & (kOverflowFlag | kInvalidFlag)) == 0;
  }
  if (!reading.wellFormed || !inRange)
    throw EConvertError(FormatMessage(Msg::SInvalidFloat, {text}));
  return reading.value;
}

}  // namespace ldfo
