#include <algorithm>

#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"
#include "calc/text/Utf8.h"

namespace ldfo {

namespace {
constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 18;
// Fixed notation goes down to 0.0001 (decimal exponent -3), below that it is scientific.
constexpr int kSmallestFixedExponent = -3;
}  // namespace

std::string GeneralNumberText(Extended value, int precision) {
  precision = std::clamp(precision, kMinPrecision, kMaxPrecision);
  const DecimalForm form = MakeDecimalForm(value, precision);
  if (form.exponent == DecimalForm::kInfinityExponent) return form.negative ? "-INF" : "INF";
  if (form.exponent == DecimalForm::kNaNExponent) return "NAN";

  std::string text;
  if (form.negative) text += '-';
  const std::string_view d = form.Digits();
  if (d.empty()) return text += '0';

  const Utf8Char separator(DecimalSeparator());
  const int e = form.exponent;
  const int k = static_cast<int>(d.size());
  if (e > precision || e < kSmallestFixedExponent) {
    text += d[0];
    if (k > 1) {
      text += separator.View();
      text += d.substr(1);
    }
    text += 'E';
    text += std::to_string(e - 1);
  } else if (e > 0) {
    for (int i = 0; i < e; ++i) text += i < k ? d[i] : '0';
    if (k > e) {
      text += separator.View();
      text += d.substr(e);
    }
  } else {
    text += '0';
    text += separator.View();
    text.append(-e, '0');
    text += d;
  }
  return text;
}

}  // namespace ldfo
