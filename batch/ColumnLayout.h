#pragma once
// Where the columns the batch reads stand in the file, from its header row. Names match without
// regard to ASCII case and to the spaces and tabs around them.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/CrystalReading.h"

namespace ldfo::batch {

struct ColumnLayout {
  std::size_t width = 0;          // the header's number of fields
  std::optional<std::size_t> id;  // none: the line number stands in
  // C1, C2, C3, Cs (optional) and F1, F2 (required), in the core's reading order.
  std::array<std::optional<std::size_t>, kCrystalInputCount> inputs;

  // Throws BatchError (65) at `place` when F1 or F2 is missing or a column we read appears
  // twice.
  static ColumnLayout FromHeader(const std::vector<std::string_view>& header,
                                 const std::string& place);
};

}  // namespace ldfo::batch
