#pragma once
// One row of the batch: its texts read as the window reads its fields, the crystal computed, the
// results written as the window writes them (with the batch's digits), or the window's error
// message in their place.

#include <optional>
#include <string>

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
  // The texts of Ld (mH), Fo (kHz) and Cq (fF), empty when the row failed; the error box's text
  // of its error, empty when it was computed. Their storage is reused from row to row.
  std::string ld, fo, cq, error;
  // The row's texts in the core's reading order, views into the record; kept here so that the
  // fields without a column stay empty from row to row instead of being cleared for each.
  CrystalInputTexts texts;
};

// Never throws for what a row holds: every failure of the row is its outcome's error.
void ComputeRow(const CsvRecord& record, const ColumnLayout& layout, const RowSettings& settings,
                RowOutcome& outcome);

}  // namespace ldfo::batch
