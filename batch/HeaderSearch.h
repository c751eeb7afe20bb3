#pragma once
// The header of a file as spreadsheets write it: an Excel "sep=X" first line sets the delimiter,
// and title or note lines above the header are skipped. The header is the first record that names
// F1 or F2, among the first kLinesAboveHeader + 1 records that are not blank.

#include <cstdint>
#include <string>

#include "batch/BatchOptions.h"
#include "batch/ColumnLayout.h"
#include "batch/CsvReader.h"

namespace ldfo::batch {

inline constexpr int kLinesAboveHeader = 10;

struct FoundHeader {
  ColumnLayout layout;
  std::uint64_t linesAbove = 0;  // title lines skipped above it
  std::uint64_t emptyAbove = 0;  // lines of blanks and delimiters above it (";;")
  bool delimiterLine = false;    // the file began with "sep=X"
};

// Reads up to the header, which `record` holds then; the reader's delimiter is the file's from
// there on. Throws BatchError (65) for an input without a header, a header without F1 or F2 (the
// first line echoed), or a "sep=" line naming a delimiter that is not read.
FoundHeader FindHeader(CsvReader& reader, CsvRecord& record, const BatchOptions& options,
                       const std::string& inputName);

// Whether a record holds nothing but spaces, tabs and delimiters: a line a spreadsheet leaves
// below its data (";;;", ",,", "  "), which is no crystal.
bool IsEmptyRecord(const CsvRecord& record);

// The record as one line for a message: its fields joined by the delimiter.
std::string RecordEcho(const CsvRecord& record, char delimiter);

}  // namespace ldfo::batch
