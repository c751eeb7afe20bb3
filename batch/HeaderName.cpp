/*
 * Takes a header cell apart into a column name and an optional unit, and gives the decimal shift
 * that brings a unit to the window's. A split counts only when the last part is a known unit and a
 * name remains before it; otherwise the whole trimmed cell is the name. The names returned are
 * views into the cell and last no longer than its text.
 */
#include "batch/HeaderName.h"

#include <array>

#include "batch/ColumnNames.h"

namespace ldfo::batch {

namespace {

// The units a header can carry: one absent here is not recognised, even if UnitText has a text for
// it.
constexpr std::array<Unit, 5> kUnits = {Unit::Hz, Unit::kHz, Unit::MHz, Unit::pF, Unit::nF};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<Unit> UnitOf(std::string_view word) {
  for (const Unit unit : kUnits) {
    if (SameLetters(word, UnitText(unit))) return unit;
  }
  return std::nullopt;
}

// What stands before a unit: the name, without the separator and blanks that end it.
std::string_view NameBefore(std::string_view text) {
  text = TrimmedCell(text);
  // Trimming after each removed separator uncovers the next one, so "F1 , /" comes down to "F1".
  while (!text.empty() && (text.back() == ',' || text.back() == '/' || text.back() == '_')) {
    text.remove_suffix(1);
    text = TrimmedCell(text);
  }
  return text;
}

}  // namespace

std::string_view TrimmedCell(std::string_view cell) {
  while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
  return cell;
}

HeaderName SplitHeaderName(std::string_view cell) {
  const std::string_view text = TrimmedCell(cell);
  HeaderName whole{text, std::nullopt};
  if (text.empty()) return whole;

  std::size_t unitBegin, unitEnd;
  const char last = text.back();
  if (last == ')' || last == ']') {
    // "F1 (kHz)", "F1 [MHz]", "F1(kHz)": the unit in brackets at the end.
    const std::size_t open = text.rfind(last == ')' ? '(' : '[');
    // A bracket at the very start leaves no name: "(kHz)" alone stays a name without a unit.
    if (open == std::string_view::npos || open == 0) return whole;
    unitBegin = open + 1;
    unitEnd = text.size() - 1;
  } else {
    // "F1_Hz", "F1, kHz", "F1 kHz", "F1/kHz": the last word after one of those separators.
    const std::size_t separator = text.find_last_of(" \t,/_");
    if (separator == std::string_view::npos || separator == 0) return whole;
    unitBegin = separator + 1;
    unitEnd = text.size();
  }
  // For "F1 (kHz)" the bracket is at 3, so the unit is the 3 characters from 4 and the name comes
  // from "F1 ", the bracket itself left out by unitBegin - 1.
  const std::optional<Unit> unit = UnitOf(TrimmedCell(text.substr(unitBegin, unitEnd - unitBegin)));
  const std::string_view name = NameBefore(text.substr(0, unitBegin - 1));
  // An ordinary last word ends here: "Crystal no" keeps both words, as "no" is not a unit.
  if (!unit || name.empty()) return whole;
  return {name, unit};
}

std::string_view UnitText(Unit unit) {
  switch (unit) {
    case Unit::Hz:
      return "Hz";
    case Unit::kHz:
      return "kHz";
    case Unit::MHz:
      return "MHz";
    case Unit::pF:
      return "pF";
    case Unit::nF:
      return "nF";
  }
  return "";
}

bool IsFrequencyUnit(Unit unit) {
  return unit == Unit::Hz || unit == Unit::kHz || unit == Unit::MHz;
}

int DecimalPlacesToWindowUnit(Unit unit) {
  switch (unit) {
    case Unit::Hz:
      return -3;
    case Unit::MHz:
    case Unit::nF:
      return 3;
    case Unit::kHz:
    case Unit::pF:
      return 0;
  }
  return 0;
}

}  // namespace ldfo::batch
