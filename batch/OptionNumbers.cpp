#include "batch/OptionNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "batch/ExitCode.h"

namespace ldfo::batch {

namespace {

[[noreturn]] void Refuse(std::string_view option, std::string_view text, std::string_view what) {
  throw BatchError(ExitCode::Usage, "",
                   std::string(option) + ": '" + std::string(text) + "' " + std::string(what));
}

// The whole text as an unsigned integer; false for anything else (a sign, a space, a unit).
bool ReadWhole(std::string_view text, std::uint64_t& value) {
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

int WholeNumberIn(std::string_view option, std::string_view text, int lowest, int highest) {
  std::uint64_t value = 0;
  const bool whole = ReadWhole(text, value);
  if (!whole || value < static_cast<std::uint64_t>(lowest) ||
      value > static_cast<std::uint64_t>(highest)) {
    Refuse(
        option, text,
        "is not a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
  }
  return static_cast<int>(value);
}

std::size_t CountOfAtLeastOne(std::string_view option, std::string_view text) {
  std::uint64_t value = 0;
  // A count beyond what memory could hold sets no bound at all: it is taken as the largest.
  if (!ReadWhole(text, value)) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
    if (!digits) Refuse(option, text, "is not a whole number of at least 1");
    return std::numeric_limits<std::size_t>::max();
  }
  if (value < 1) Refuse(option, text, "is not a whole number of at least 1");
  return static_cast<std::size_t>(value);
}

double FiniteNumber(std::string_view option, std::string_view text, bool aboveZero) {
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range && stop == end) {
    // Beyond the double range one way or the other; the exponent's sign tells which.
    const bool tiny = text.find("e-") != text.npos || text.find("E-") != text.npos;
    Refuse(option, text, tiny ? "is too small" : "is too large");
  }
  // from_chars reads "nan" and "inf" too: NaN would compare false with every bound and switch a
  // limit off unseen, and an infinity is no tolerance either.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    Refuse(option, text, "is not a number");
  }
  if (aboveZero && !(value > 0)) Refuse(option, text, "is not above 0");
  if (!aboveZero && value < 0) Refuse(option, text, "is below 0");
  return value;
}

}  // namespace ldfo::batch
