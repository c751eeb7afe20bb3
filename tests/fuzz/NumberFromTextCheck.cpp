#include "NumberFromTextCheck.h"

#include <algorithm>
#include <optional>

#include "FuzzInput.h"
#include "HardwareFloatState.h"
#include "MpfrValue.h"
#include "ReportText.h"
#include "TextReading.h"
#include "calc/Errors.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"
#include "calc/text/Utf8.h"

namespace ldfo::fuzz {

namespace {

using reference::Describe;
using reference::NumberShape;

// The extended range in decimal digits: the largest finite value is about 1.19·10^4932, so a
// number below 10^4932 fits and one of 10^4933 or more does not; with a power of ten of -5120 or
// less the scaling gives zero whatever the digits were.
constexpr long long kFitsBelowDigits = 4932;
constexpr long long kBeyondFromDigits = 4933;

enum class Verdict { MustAccept, MustReject, Either };

// k significant digits make a value in [10^(k-1), 10^k); times 10^p that is [10^(k-1+p), 10^(k+p)).
// Each rounding moves a value by a relative 2^-64 at most, far too little to cross the gap
// between 10^4932 and the largest finite value, so only the band between is left open.
Verdict RangeVerdict(const NumberShape& shape) {
  if (shape.AllZero()) return Verdict::MustAccept;
  const long long k = static_cast<long long>(shape.significantDigits);
  const long long p = shape.NetPower();
  // The digits themselves are accumulated before any scaling, so they alone can overflow.
  if (k - 1 >= kBeyondFromDigits) return Verdict::MustReject;
  if (k - 1 + p >= kBeyondFromDigits) return Verdict::MustReject;
  if (k <= kFitsBelowDigits && k + p <= kFitsBelowDigits) return Verdict::MustAccept;
  return Verdict::Either;
}

// Below this magnitude an intermediate of the scaling may be subnormal, and the relative bound
// no longer holds; 82 binades above the smallest normal leave room for the three divisions.
constexpr long kSmallestCheckedBinade = -16300;
// Digits beyond the 19th may each round twice in the accumulation (A·10, then + digit); the
// scaling rounds three times with three table values that are rounded themselves; two more
// steps of 2^-64 cover the second-order terms.
constexpr long kRoundingsOfTheScaling = 8;
constexpr long kExactDigits = 19;

std::string CheckCloseToExact(std::string_view text, const NumberShape& shape, Extended got) {
  const std::string number = reference::MpfrNumberText(text, shape);
  const reference::ExponentRange wide = reference::ExponentRange::Unbounded();
  reference::MpfrValue exact(128), value(64), error(128), bound(128);
  char* stop = nullptr;
  mpfr_strtofr(exact.get(), number.c_str(), &stop, 10, MPFR_RNDN);
  mpfr_set_ui_2exp(bound.get(), 1, kSmallestCheckedBinade, MPFR_RNDN);
  if (mpfr_cmpabs(exact.get(), bound.get()) < 0) return "";
  reference::SetFromExtended(value.get(), got);
  mpfr_sub(error.get(), value.get(), exact.get(), MPFR_RNDN);
  mpfr_div(error.get(), error.get(), exact.get(), MPFR_RNDN);
  mpfr_abs(error.get(), error.get(), MPFR_RNDN);
  const long k = static_cast<long>(shape.significantDigits);
  const long roundings = 2 * std::max(0L, k - kExactDigits) + kRoundingsOfTheScaling;
  mpfr_set_ui_2exp(bound.get(), static_cast<unsigned long>(roundings), -64, MPFR_RNDN);
  if (mpfr_cmp(error.get(), bound.get()) <= 0) return "";
  char buf[64];
  mpfr_snprintf(buf, sizeof buf, "%.3Re", error.get());
  return "value " + Describe(got) + " is off the exact one by a relative " + buf + ", more than " +
         std::to_string(roundings) + " roundings allow";
}

// One conversion in the caller's environment: the value or the error's message, and what went
// wrong with the environment ("" if nothing). With `stale`, conditions are left in the float
// status and in the processor's status before the call, as earlier work would leave them.
struct Conversion {
  std::optional<Extended> value;
  std::string error;
  std::string problem;
};

Conversion Convert(std::string_view text, std::uint16_t control, bool stale) {
  Conversion c;
  ResetFloatUnit();
  SetFloatControlWord(control);
  if (stale) {
    NoteFloatConditions(kAllFloatFlags & control);  // masked ones only: nothing is raised
    LeaveStaleProcessorConditions();
  }
  const HardwareFloatState hardware = ReadHardwareFloatState();
  const char32_t separator = DecimalSeparator();
  try {
    c.value = NumberFromText(text);
  } catch (const EConvertError& e) {
    c.error = e.Message();
    const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
    if (e.Message() != expected)
      c.problem = "EConvertError with the message " + Quoted(e.Message());
  } catch (const Exception& e) {
    c.problem = std::string("raised ") + e.ClassName() + ": " + e.Message();
  } catch (const std::exception& e) {
    c.problem = std::string("raised a foreign exception: ") + e.what();
  }
  if (!c.problem.empty()) {
  } else if (FloatControlWord() != control) {
    c.problem = "control word " + std::to_string(FloatControlWord()) + " afterwards, not " +
                std::to_string(control);
  } else if (FloatStatus() != 0) {
    c.problem = "float status " + std::to_string(FloatStatus()) + " left behind";
  } else if (ReadHardwareFloatState() != hardware) {
    c.problem = "the processor's float settings changed";
  } else if (DecimalSeparator() != separator) {
    c.problem = "the decimal separator changed";
  }
  ResetFloatUnit();
  return c;
}

}  // namespace

std::string CheckNumberFromText(std::string_view input) {
  std::string_view bytes = input;
  const char32_t requested = TakeSeparator(bytes);
  const std::uint16_t control = TakeControlWord(bytes);
  const std::string_view text = bytes;
  const std::string what = "NumberFromText(" + Quoted(text) + ")";

  SetDecimalSeparator(requested);
  const char32_t separatorCode = DecimalSeparator();
  if (separatorCode != (requested == 0 ? U'.' : requested))
    return "separator U+" + std::to_string(requested) + " was not taken";
  const Utf8Char separator(separatorCode);

  const Conversion clean = Convert(text, control, false);
  if (!clean.problem.empty()) return what + ": " + clean.problem;
  const Conversion stale = Convert(text, control, true);
  if (!stale.problem.empty()) return what + " after earlier conditions: " + stale.problem;
  if (stale.value != clean.value || stale.error != clean.error) {
    return what + " gives " + (clean.value ? Describe(*clean.value) : Quoted(clean.error)) +
           " but after earlier conditions " +
           (stale.value ? Describe(*stale.value) : Quoted(stale.error));
  }
  const std::optional<Extended>& value = clean.value;

  const NumberShape shape = reference::ReadNumberShape(text, separator.View());
  if (!shape.valid) {
    return value ? what + " accepted a text that is no number, giving " + Describe(*value) : "";
  }
  const Verdict verdict = RangeVerdict(shape);
  if (!value) {
    return verdict == Verdict::MustAccept ? what + " rejected a number well inside the range" : "";
  }
  if (verdict == Verdict::MustReject)
    return what + " accepted a number beyond the range: " + Describe(*value);
  if (IsNaN(*value) || IsInfinity(*value)) return what + " gave " + Describe(*value);
  if (IsNegative(*value) != shape.negative)
    return what + " gave the wrong sign: " + Describe(*value);
  if (shape.AllZero())
    return IsZero(*value) ? "" : what + " gave " + Describe(*value) + " for zero";
  if (reference::IsExactByConstruction(shape)) {
    const Extended expected = reference::CorrectlyRoundedReading(text, shape);
    if (*value != expected) {
      return what + " gave " + Describe(*value) + ", the correctly rounded value is " +
             Describe(expected);
    }
    return "";
  }
  const std::string far = CheckCloseToExact(text, shape, *value);
  return far.empty() ? "" : what + ": " + far;
}

}  // namespace ldfo::fuzz
