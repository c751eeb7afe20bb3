#pragma once
// A run of ldfo-batch, from the options to the exit code:
//
//   options' numbers -> input opened -> outputs created beside their targets -> header ->
//   rows: CsvReader -> ComputeRow -> CsvWriter (streamed), or held for matching and the
//   picture -> outputs committed whole.

#include "batch/BatchOptions.h"
#include "batch/ExitCode.h"

namespace ldfo::batch {

// 0 when every row was computed, 65 when a row failed (every row is written all the same).
// Throws BatchError for a run that cannot finish; its outputs are removed then.
ExitCode RunBatch(const BatchOptions& options);

}  // namespace ldfo::batch
