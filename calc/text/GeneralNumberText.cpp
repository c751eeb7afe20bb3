#include <algorithm>
#include <array>
#include <charconv>

#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"

namespace ldfo {

namespace {
constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 18;
// Fixed notation goes down to 0.0001 (decimal exponent -3), below that it is scientific.
constexpr int kSmallestFixedExponent = -3;

int ClampedPrecision(int precision) { return std::clamp(precision, kMinPrecision, kMaxPrecision); }

void AppendFormText(std::string& out, const DecimalForm& form, int precision) {
  if (form.exponent == DecimalForm::kInfinityExponent) {
    out += form.negative ? "-INF" : "INF";
    return;
  }
  if (form.exponent == DecimalForm::kNaNExponent) {
    out += "NAN";
    return;
  }

  // Written into a buffer first and appended once: the longest text is a sign, 18 digits, a
  // four-byte separator and 18 more digits, or a scientific form with a five-digit exponent.
  std::array<char, 64> buffer;
  char* p = buffer.data();
  auto put = [&p](std::string_view part) { p = std::copy(part.begin(), part.end(), p); };
  if (form.negative) *p++ = '-';
  const std::string_view d = form.Digits();
  const std::string_view separator = DecimalSeparatorText();
  const int e = form.exponent;
  const int k = static_cast<int>(d.size());
  if (d.empty()) {
    *p++ = '0';
  } else if (e > precision || e < kSmallestFixedExponent) {
    *p++ = d[0];
    if (k > 1) {
      put(separator);
      put(d.substr(1));
    }
    *p++ = 'E';
    p = std::to_chars(p, buffer.data() + buffer.size(), e - 1).ptr;
  } else if (e > 0) {
    for (int i = 0; i < e; ++i) *p++ = i < k ? d[i] : '0';
    if (k > e) {
      put(separator);
      put(d.substr(e));
    }
  } else {
    *p++ = '0';
    put(separator);
    p = std::fill_n(p, -e, '0');
    put(d);
  }
  out.append(buffer.data(), p);
}

}  // namespace

void AppendGeneralNumberText(std::string& out, Extended value, int precision) {
  precision = ClampedPrecision(precision);
  AppendFormText(out, MakeDecimalForm(value, precision), precision);
}

void AppendWidenedNumberText(std::string& out, double value, int precision) {
  precision = ClampedPrecision(precision);
  AppendFormText(out, MakeWidenedDecimalForm(value, precision), precision);
}

std::string GeneralNumberText(Extended value, int precision) {
  std::string text;
  AppendGeneralNumberText(text, value, precision);
  return text;
}

}  // namespace ldfo
