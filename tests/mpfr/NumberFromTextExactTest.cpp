// Texts whose reading is exact by construction (at most 19 significant digits, a net power of ten
// within ±27) must give the correctly rounded value of the number they write: MPFR's own reading.
// The texts are random in every part the reading rules allow: spaces, signs, leading zeros in
// both parts, the separator with or without digits around it, exponents with and without sign,
// digits and leading zeros, and separators of one to three UTF-8 bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MpfrValue.h"
#include "Operands.h"
#include "OperationChecks.h"
#include "TextReading.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"
#include "calc/text/Utf8.h"

namespace ldfo::reference {
namespace {

std::string ExactText(OperandSource& s, std::string_view separator) {
  std::string text(s.Below(3), ' ');
  switch (s.Below(3)) {
    case 0:
      text += '-';
      break;
    case 1:
      text += '+';
      break;
    default:
      break;
  }
  // The mantissa digits: leading zeros, then up to 19 significant ones (the first non-zero).
  std::string digits(s.Below(4), '0');
  const std::size_t significant = s.Below(20);
  for (std::size_t i = 0; i < significant; ++i)
    digits += static_cast<char>('0' + (i == 0 ? 1 + s.Below(9) : s.Below(10)));
  // Fraction digits: a split of those, or zeros before them (0,000123).
  std::size_t fraction = s.Below(digits.size() + 1);
  if (s.Below(4) == 0) {
    const std::size_t zeros = s.Below(40);
    digits.insert(0, zeros, '0');
    fraction += zeros;
  }
  const bool withSeparator = fraction > 0 || s.Coin() || digits.empty();
  text += digits.substr(0, digits.size() - fraction);
  if (withSeparator) text += separator;
  text += digits.substr(digits.size() - fraction);

  // The exponent that brings the net power into ±27.
  const long power = s.Between(-27, 27);
  const long exponent = power + static_cast<long>(fraction);
  if (exponent != 0 || s.Coin()) {
    text += s.Coin() ? 'E' : 'e';
    if (exponent < 0) {
      text += '-';
    } else if (s.Coin()) {
      text += '+';
    }
    text += std::string(s.Below(3), '0') + std::to_string(exponent < 0 ? -exponent : exponent);
  } else if (s.Below(8) == 0) {
    text += s.Coin() ? "E" : "e-";  // an exponent without digits counts as none
  }
  text.append(s.Below(3), ' ');
  return text;
}

struct Separator {
  const char* name;
  char32_t character;
};
void PrintTo(const Separator& p, std::ostream* os) { *os << p.name; }

class ExactTexts : public ::testing::TestWithParam<Separator> {
 protected:
  void SetUp() override {
    ResetFloatUnit();
    SetDecimalSeparator(GetParam().character);
  }
  void TearDown() override {
    SetDecimalSeparator(U'.');
    ResetFloatUnit();
  }
};

TEST_P(ExactTexts, ReadAsTheCorrectlyRoundedValue) {
  const Utf8Char separator(GetParam().character);
  OperandSource s(SweepSeed(std::hash<std::string>{}(GetParam().name)));
  Sweep(SweepCount(20000), [&](std::size_t) -> ::testing::AssertionResult {
    const std::string text = ExactText(s, separator.View());
    const NumberShape shape = ReadNumberShape(text, separator.View());
    if (!IsExactByConstruction(shape))
      return ::testing::AssertionFailure() << "the generator wrote \"" << text << "\", not exact";
    const Extended expected = CorrectlyRoundedReading(text, shape);
    try {
      const Extended got = NumberFromText(text);
      if (got != expected) {
        return ::testing::AssertionFailure()
               << '"' << text << "\": MPFR reads " << Describe(expected) << ", NumberFromText gave "
               << Describe(got);
      }
    } catch (const std::exception& e) {
      return ::testing::AssertionFailure() << '"' << text << "\" rejected: " << e.what();
    }
    return ::testing::AssertionSuccess();
  });
}

INSTANTIATE_TEST_SUITE_P(Separators, ExactTexts,
                         ::testing::Values(Separator{"Comma", U','}, Separator{"FullStop", U'.'},
                                           Separator{"ArabicDecimal", U'\u066B'},
                                           Separator{"MiddleDot", U'\u00B7'},
                                           Separator{"DecimalSeparatorKey", U'\u2396'}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::reference
