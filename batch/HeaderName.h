#pragma once
// A header cell as its name and its unit: "F1 (kHz)", "F1 [MHz]", "F1_Hz", "F1, kHz" (a quoted
// cell), "F1 kHz", "F1/kHz" and "C1 (nF)" name F1 and C1 with their units, in any case. A cell
// whose last word is not one of the units read has no unit, and its name is the whole cell.

#include <optional>
#include <string_view>

namespace ldfo::batch {

// The units a column of the batch may be in, and how many places the decimal point moves to make
// the number the window reads (kHz, pF) from it.
enum class Unit { Hz, kHz, MHz, pF, nF };

struct HeaderName {
  std::string_view name;  // without spaces and tabs around it
  std::optional<Unit> unit;
};

HeaderName SplitHeaderName(std::string_view cell);

// The cell without the spaces and tabs around it.
std::string_view TrimmedCell(std::string_view cell);

std::string_view UnitText(Unit unit);
bool IsFrequencyUnit(Unit unit);
// +3 for MHz and nF, -3 for Hz, 0 for kHz and pF.
int DecimalPlacesToWindowUnit(Unit unit);

}  // namespace ldfo::batch
