#pragma once
// Where the columns the batch reads stand in the file, from its header row, and the unit each is
// in. Names match without regard to ASCII case and to the spaces and tabs around them, with or
// without a unit after them (HeaderName.h); --column names a column outright.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/ColumnNames.h"
#include "calc/CrystalReading.h"

namespace ldfo::batch {

// --column KEY=NAME for each column read (ColumnNames.h order), or none.
using ColumnNaming = std::array<std::optional<std::string>, kReadColumnCount>;

struct ColumnLayout {
  std::size_t width = 0;          // the header's number of fields
  std::optional<std::size_t> id;  // none: the line number stands in
  // C1, C2, C3, Cs (optional) and F1, F2 (required), in the core's reading order.
  std::array<std::optional<std::size_t>, kCrystalInputCount> inputs;
  // The places each column's decimal point moves to give kHz or pF (DecimalShift.h): 3 for MHz
  // and nF, -3 for Hz, 0 for kHz and pF.
  std::array<int, kCrystalInputCount> decimalShift{};
  // The header's own name of each column read, for diagnostics.
  std::array<std::string, kReadColumnCount> names;

  // Whether the record names F1 or F2: the header is the first record that does.
  static bool NamesAFrequency(const std::vector<std::string_view>& header,
                              const ColumnNaming& naming);
  // Throws BatchError (65) at `place` when F1 or F2 (or a column --column names) is missing, a
  // column we read appears twice, or a column's unit is not one of its kind. `echo` is the
  // header as the message shows it.
  static ColumnLayout FromHeader(const std::vector<std::string_view>& header,
                                 const ColumnNaming& naming, const std::string& place,
                                 std::string_view echo);
};

// The message of a header without F1 or F2 (or both, `missing` naming them), echoing it.
std::string MissingColumnsMessage(std::string_view missing, bool several, std::string_view echo);

}  // namespace ldfo::batch
