#pragma once
// One row of the batch: its texts read as the window reads its fields, the crystal computed, the
// results written as the window writes them (with the batch's digits), or the window's error
// message in their place.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "batch/ColumnLayout.h"
#include "batch/CsvReader.h"
#include "calc/CrystalModel.h"
#include "calc/CrystalReading.h"
#include "calc/FrequencyCorrection.h"

namespace ldfo::batch {

struct RowSettings {
  TCrystalInputs fixture;  // C1, C2, C3, Cs where the file has no column of that name
  std::optional<FrequencyCorrection> correction;
  int ldDigits = 6;  // Ld, and Cq
  int foDigits = 10;
  char32_t inputDecimal = U'.';
  char32_t outputDecimal = U'.';
};

struct RowOutcome {
  bool computed = false;
  TCrystalResults results;
  TCrystalInputs inputs;  // as read, when they could be
  // The column (ColumnNames.h order) whose text failed to read, when one did; none for a failure
  // of the arithmetic on numbers read well.
  std::optional<std::size_t> failedColumn;
  bool numberError = false;  // the failure was a text that is not a number
  // What looks wrong although the row was read: a crystal whose Ld or Cq is not positive, a
  // blank id. Empty for none; several are joined by "; ".
  std::string warning;
  // The texts of Ld (mH), Fo (kHz) and Cq (fF), empty when the row failed; the error box's text
  // of its error, empty when it was computed. Their storage is reused from row to row.
  std::string ld, fo, cq, error;
  // The row's texts in the core's reading order, views into the record; kept here so that the
  // fields without a column stay empty from row to row instead of being cleared for each.
  CrystalInputTexts texts;
  // The texts of columns in another unit, their decimal points moved (DecimalShift.h).
  std::array<std::string, kCrystalInputCount> inWindowUnits;
};

// The warning of a crystal whose Ld or Cq is not positive when F2 is not above F1.
inline constexpr std::string_view kSwappedWarning = "F2 is not above F1: are F1 and F2 swapped?";

// Never throws for what a row holds: every failure of the row is its outcome's error.
void ComputeRow(const CsvRecord& record, const ColumnLayout& layout, const RowSettings& settings,
                RowOutcome& outcome);

// Whether every text the row has in a column read is a number with `decimal` as the separator:
// asked of rows that failed, to tell a file written with the other decimal symbol.
bool ReadsWithDecimal(const CsvRecord& record, const ColumnLayout& layout, char32_t decimal);

// Appends the warning to the outcome's, "; " between two.
void AddWarning(std::string& warnings, std::string_view warning);

}  // namespace ldfo::batch
