#include <array>
#include <bit>
#include <cmath>

#include "calc/float/ExtendedIntegers.h"
#include "calc/float/FloatUnit.h"
#include "calc/float/StepEvaluation.h"
#include "calc/text/NumberText.h"
#include "calc/text/PowerScaling.h"

namespace ldfo {

namespace {

constexpr int kBlockDigits = 18;
constexpr Extended kTenPow17 = kPowersOfTenUnits[17];
constexpr Extended kTenPow18 = kPowersOfTenUnits[18];
constexpr std::uint64_t kExactTenPow17 = 100000000000000000ULL;
constexpr std::uint64_t kExactTenPow18 = 1000000000000000000ULL;

// An encoding the x87 refuses as an operand: a non-zero exponent without the integer bit
// (unnormals, pseudo-infinity, pseudo-NaN). No operation makes one; if one is handed in, it is
// written as not-a-number, which is what any arithmetic on it would give.
constexpr bool IsUnsupportedEncoding(Extended x) {
  return BiasedExponent(x) != 0 && (x.significand & kIntegerBit) == 0;
}

// |v| · 10^(18 - x) rounded to an integer: the first 18 significant digits when x is right.
template <typename Ops, typename Value>
auto DigitBlock(Ops& ops, Value magnitude, int x) {
  return ops.RoundToInteger(ScaleByPowerOfTenWith(ops, magnitude, kBlockDigits - x));
}

struct Block {
  std::uint64_t digits;  // 10^17 <= digits < 10^18
  int exponent;
};

// The 18 significant digits of a finite non-zero magnitude and its decimal exponent;
// `binaryExponent` is floor(log2 magnitude).
template <typename Ops, typename Value>
Block SignificantDigits(Ops& ops, Value magnitude, int binaryExponent) {
  // 19728/65536 lies just below log10(2), so x is the decimal exponent or one below it for
  // |v| >= 1. Below 1 the estimate can also come out one too high, near 10^-264 for instance;
  // then the block has only 17 digits and is formed again one place further.
  int x = ((binaryExponent * 19728) >> 16) + 1;
  auto block = DigitBlock(ops, magnitude, x);
  if (!ops.GreaterOrEqual(block, kTenPow17)) {
    --x;
    block = DigitBlock(ops, magnitude, x);
  }
  if (ops.GreaterOrEqual(block, kTenPow18)) {
    block = ops.Divide(block, kPowersOfTenUnits[1]);
    ++x;
  }
  std::uint64_t digits = Uint64FromIntegralExtended(ops.RoundToInteger(block));
  if (digits >= kExactTenPow18) {  // 999999999999999999.9 rounded up: 1 followed by 18 zeros
    digits = kExactTenPow17;
    ++x;
  }
  return {digits, x};
}

// The 18 decimal digits of a block, most significant first. Its two halves of nine digits are
// written two digits at a time, side by side: two short chains of 32-bit divisions by 100
// instead of one of eighteen 64-bit divisions by 10, each waiting for the one before.
constexpr std::uint64_t kHalfBlock = 1000000000;  // 10^9
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void WriteBlockDigits(std::uint64_t digits, char (&c)[kBlockDigits]) {
  std::uint32_t high = static_cast<std::uint32_t>(digits / kHalfBlock);
  std::uint32_t low = static_cast<std::uint32_t>(digits % kHalfBlock);
  for (int i = 7; i >= 1; i -= 2) {  // digits 1..8 of each half, two at a time
    const std::uint32_t highPair = high % 100, lowPair = low % 100;
    high /= 100;
    low /= 100;
    c[i] = kDigitPairs[2 * highPair];
    c[i + 1] = kDigitPairs[2 * highPair + 1];
    c[9 + i] = kDigitPairs[2 * lowPair];
    c[9 + i + 1] = kDigitPairs[2 * lowPair + 1];
  }
  c[0] = static_cast<char>('0' + high);  // what is left of each half is one digit
  c[9] = static_cast<char>('0' + low);
}

// The digits of the block rounded to `precision` digits, trailing zeros dropped.
DecimalForm FormOfBlock(Block block, bool negative, int precision) {
  DecimalForm form;
  std::uint64_t digits = block.digits;
  int x = block.exponent;

  char c[kBlockDigits];
  WriteBlockDigits(digits, c);

  int count = precision;
  if (precision < kBlockDigits && c[precision] >= '5') {
    // Round the magnitude up on the first dropped digit alone; digits that pass 9 go.
    int i = precision - 1;
    while (i >= 0 && c[i] == '9') --i;
    if (i < 0) {
      c[0] = '1';
      count = 1;
      ++x;
    } else {
      ++c[i];
      count = i + 1;
    }
  } else {
    while (count > 0 && c[count - 1] == '0') --count;
  }

  form.exponent = static_cast<std::int16_t>(x);
  form.negative = negative;
  for (int i = 0; i < count; ++i) form.digits[i] = c[i];
  form.digitCount = static_cast<std::uint8_t>(count);
  return form;
}

// floor(log2 |d|) of a finite non-zero double, also for subnormals: the binade of its top bit.
int BinaryExponentOfDouble(double d) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field != 0) return field - 1023;
  return (63 - std::countl_zero(fraction)) - 1074;
}

}  // namespace

DecimalForm MakeDecimalForm(Extended value, int precision) {
  DecimalForm form;
  if (IsNaN(value) || IsUnsupportedEncoding(value)) {
    form.exponent = DecimalForm::kNaNExponent;
    return form;
  }
  if (IsInfinity(value)) {
    form.exponent = DecimalForm::kInfinityExponent;
    form.negative = IsNegative(value);
    return form;
  }
  if (value.significand == 0) return form;  // +0 and -0

  const Extended magnitude = Magnitude(value);
  const Block block = EvaluateStep(
      [&](auto& ops) { return SignificantDigits(ops, magnitude, BinaryExponent(magnitude)); });
  return FormOfBlock(block, IsNegative(value), precision);
}

DecimalForm MakeWidenedDecimalForm(double value, int precision) {
  if (!std::isfinite(value) || value == 0)
    return MakeDecimalForm(EvaluateStep([&](auto& ops) { return ops.Widen(value); }), precision);
  // Widening is exact and keeps the sign, so the magnitude of the widened value is the widened
  // magnitude, with the same conditions (a subnormal's denormal operand); both steps run as one,
  // and a replay meets the widening's fault before any of the digits'.
  const double magnitude = std::fabs(value);
  const Block block = EvaluateStep([&](auto& ops) {
    return SignificantDigits(ops, ops.Widen(magnitude), BinaryExponentOfDouble(magnitude));
  });
  return FormOfBlock(block, std::signbit(value), precision);
}

}  // namespace ldfo
