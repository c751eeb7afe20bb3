#pragma once
// What must hold for a whole run of ldfo-batch, in-process, on any bytes as its input, with
// options drawn from the first three bytes (BatchRunCheck.cpp says how):
//   - the rows file has one row per record of the input below its header, blank and empty
//     lines aside, each as wide as its header;
//   - every cell of the input's own columns is written unchanged;
//   - the run ends with 0 only when no row has an error;
//   - the outputs asked for are all there when the run completes, and none when it stops;
//   - the picture is well-formed XML.
// Returns "" or what went wrong.

#include <string>
#include <string_view>

namespace ldfo::fuzz {

std::string CheckBatchRun(std::string_view bytes);

}  // namespace ldfo::fuzz
