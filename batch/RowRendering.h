#pragma once
// The CSV text of the columns the batch writes: the header's names after the input's own, and
// a row's own fields (in place; a short row made as wide as the header) with its results.

#include <string>
#include <vector>

#include "batch/ColumnLayout.h"
#include "batch/CsvReader.h"
#include "batch/RowComputation.h"

namespace ldfo::batch {

// The columns every run adds, and the two a held batch adds after them.
inline constexpr const char* kResultColumns[] = {"Ld_mH", "Fo_kHz", "Cq_fF", "error", "warning"};
inline constexpr const char* kHeldColumns[] = {"Fo_offset_Hz", "set"};

// Appends the header's fields and the result columns' names, without the end of the record.
void AppendHeader(std::string& out, const std::vector<std::string_view>& header, bool held,
                  char delimiter);
// Appends the row's fields, then Ld, Fo, Cq, the error and, `withWarning`, the warning, without
// the end of the record. A held batch adds the warning itself, with what only the whole batch
// shows.
void AppendRow(std::string& out, const CsvRecord& record, const ColumnLayout& layout,
               const RowOutcome& outcome, char delimiter, bool withWarning);

}  // namespace ldfo::batch
