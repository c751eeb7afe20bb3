/*
 * Maps a header row to field indexes by testing each cell against each column the batch reads;
 * cells that match none are ignored. NamesAFrequency and FromHeader share the test in IsColumn, so
 * the row recognised as the header is judged by the same rules when its layout is built.
 * FromHeader first places the columns and checks their units, then looks for what is missing.
 */
#include "batch/ColumnLayout.h"

#include <string>

#include "batch/ExitCode.h"
#include "batch/HeaderName.h"
#include "batch/TerminalText.h"

namespace ldfo::batch {

namespace {

// Whether `cell` is column k, with its unit (none: the window's kHz or pF).
bool IsColumn(std::string_view cell, std::size_t k, const ColumnNaming& naming,
              std::optional<Unit>& unit) {
  // The unit is set even when the cell does not match, so callers may use it only after a true
  // result.
  const HeaderName split = SplitHeaderName(cell);
  unit = split.unit;
  // A name given by --column replaces the usual one. NAME "f_closed" matches the cell "f_closed"
  // and also "f_closed (MHz)", but a cell "F1" no longer counts as F1.
  if (naming[k]) {
    const std::string_view name = TrimmedCell(*naming[k]);
    return SameLetters(TrimmedCell(cell), name) || (split.unit && SameLetters(split.name, name));
  }
  if (k == kIdColumn) return SameLetters(TrimmedCell(cell), "id");
  return SameLetters(split.name, kReadColumnNames[k]);
}

void Take(std::optional<std::size_t>& column, std::size_t index, std::string_view name,
          const std::string& place) {
  if (column) {
    throw BatchError(ExitCode::DataError, place,
                     "the header names column " + std::string(name) + " twice");
  }
  column = index;
}

void CheckUnit(std::size_t k, std::optional<Unit> unit, std::string_view cell,
               const std::string& place) {
  // The id has to leave first: its index follows those of F1 and F2, so the test below would take
  // it for a frequency.
  if (!unit || k == kIdColumn) return;
  const bool frequency = k >= kFirstFrequency;
  if (IsFrequencyUnit(*unit) == frequency) return;
  throw BatchError(ExitCode::DataError, place,
                   "the header's column '" + ShownValue(TrimmedCell(cell)) +
                       "': " + std::string(UnitText(*unit)) +
                       (frequency ? " is not a unit of frequency (Hz, kHz or MHz)"
                                  : " is not a unit of capacitance (pF or nF)"));
}

}  // namespace

std::string MissingColumnsMessage(std::string_view missing, bool several, std::string_view echo) {
  return std::string(several ? "the header has no columns " : "the header has no column ") +
         std::string(missing) + " (kHz), which every row needs; the header read: '" +
         ShownValue(echo) +
         "'; the columns read are F1 and F2 in kHz, optionally id and C1, C2, C3, Cs in pF, a "
         "unit after the name where it differs ('F1 (MHz)', 'F2_Hz', 'C1 [nF]'); --column "
         "F1=NAME names a column outright";
}

bool ColumnLayout::NamesAFrequency(const std::vector<std::string_view>& header,
                                   const ColumnNaming& naming) {
  std::optional<Unit> unit;
  for (const std::string_view cell : header) {
    for (std::size_t k = kFirstFrequency; k < kCrystalInputCount; ++k) {
      if (IsColumn(cell, k, naming, unit)) return true;
    }
  }
  return false;
}

ColumnLayout ColumnLayout::FromHeader(const std::vector<std::string_view>& header,
                                      const ColumnNaming& naming, const std::string& place,
                                      std::string_view echo) {
  ColumnLayout layout;
  layout.width = header.size();
  std::optional<Unit> unit;
  for (std::size_t i = 0; i < header.size(); ++i) {
    // The search goes on after a match, so one cell can serve several columns: --column C1=cap
    // with --column C2=cap reads both from "cap".
    for (std::size_t k = 0; k < kReadColumnCount; ++k) {
      if (!IsColumn(header[i], k, naming, unit)) continue;
      CheckUnit(k, unit, header[i], place);
      layout.names[k] = TrimmedCell(header[i]);
      // The id has no entry in inputs or decimalShift, which end one short of its index, so it
      // must not reach the lines below.
      if (k == kIdColumn) {
        Take(layout.id, i, "id", place);
        continue;
      }
      Take(layout.inputs[k], i, kReadColumnNames[k], place);
      // A cell "F1 (MHz)" gives a shift of 3, which makes a field of 7.998 read as 7998 kHz.
      layout.decimalShift[k] = unit ? DecimalPlacesToWindowUnit(*unit) : 0;
    }
  }
  // Checked before the general search for F1 and F2, so that a mistyped --column F1=NAME is
  // answered with that name and not with a plain "no column F1".
  for (std::size_t k = 0; k < kReadColumnCount; ++k) {
    const bool present = k == kIdColumn ? layout.id.has_value() : layout.inputs[k].has_value();
    if (naming[k] && !present) {
      throw BatchError(ExitCode::DataError, place,
                       "the header has no column '" + ShownValue(*naming[k]) +
                           "', which --column " + std::string(kReadColumnNames[k]) + "=" +
                           ShownValue(*naming[k]) + " names; the header read: '" +
                           ShownValue(echo) + "'");
    }
  }
  std::string missing;
  int count = 0;
  // With both absent the text becomes "F1 and F2" and the count 2, which selects the plural
  // message.
  for (std::size_t k = kFirstFrequency; k < kCrystalInputCount; ++k) {
    if (layout.inputs[k]) continue;
    if (count++ > 0) missing += " and ";
    missing += kReadColumnNames[k];
  }
  if (count > 0) {
    throw BatchError(ExitCode::DataError, place, MissingColumnsMessage(missing, count > 1, echo));
  }
  return layout;
}

}  // namespace ldfo::batch
