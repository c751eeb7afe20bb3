#pragma once
// The CSV text of the columns the batch writes: the header's names after the input's own, and
// a row's own fields (in place; a short row made as wide as the header) with its results.
//
// A rows file fed back in (ldfo-batch out.csv) already has the result columns: each is written
// again in its own place, recomputed, instead of a second time after the others.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "batch/ColumnLayout.h"
#include "batch/CsvReader.h"
#include "batch/RowComputation.h"

namespace ldfo::batch {

// The columns every run adds, and the two a held batch adds after them.
inline constexpr const char* kResultColumns[] = {"Ld_mH", "Fo_kHz", "Cq_fF", "error", "warning"};
inline constexpr const char* kHeldColumns[] = {"Fo_offset_Hz", "set"};
inline constexpr std::size_t kResultCount = std::size(kResultColumns);
inline constexpr std::size_t kHeldCount = std::size(kHeldColumns);
// The cells a held batch fills only once it has every row: the warning (to which the batch adds
// its own), then its two columns.
inline constexpr std::size_t kWarningResult = 4;
static_assert(std::string_view(kResultColumns[kWarningResult]) == "warning");
inline constexpr std::size_t kLateCount = 1 + kHeldCount;

// Where each column the batch writes goes. A result is numbered by its place in kResultColumns,
// a held batch's column by kResultCount + its place in kHeldColumns.
struct OutputColumns {
  static constexpr std::int8_t kInput = -1;
  bool held = false;
  // For each of the input's columns, the result written in its place, or kInput for its own
  // cell. Only the first column of a result's name is taken.
  std::vector<std::int8_t> inPlace;
  // The results the input has no column for, written after its columns in this order.
  std::vector<std::int8_t> appended;

  // A held batch's two columns are results only when `held`: otherwise they are the input's.
  static OutputColumns FromHeader(const std::vector<std::string_view>& header, bool held);
  bool Replaces(std::size_t column) const {
    return column < inPlace.size() && inPlace[column] != kInput;
  }
  // The result's place among the late cells (warning, offset, set) of a held batch, or -1.
  int LateIndex(std::size_t result) const;
};

// Appends the header's fields and the result columns' names, without the end of the record.
void AppendHeader(std::string& out, const std::vector<std::string_view>& header,
                  const OutputColumns& columns, char delimiter);
// Appends the row's fields and its results, without the end of the record. A held batch's late
// cells are left empty; `lateAt`, when given, receives where in `out` each is to be put.
void AppendRow(std::string& out, const CsvRecord& record, const ColumnLayout& layout,
               const OutputColumns& columns, const RowOutcome& outcome, char delimiter,
               std::size_t* lateAt = nullptr);

}  // namespace ldfo::batch
