#pragma once
// The outputs of a run never overwrite the measurements, nor one another: --sets-out and --plot
// must not name the input, and no two outputs may name one file, however the names are spelled
// (symbolic links, hard links, "..", /dev/stdout). -o may name the input: the rows keep every
// column of it, and the input is read to its end before the new file takes its name.

#include "batch/BatchOptions.h"

namespace ldfo::batch {

// Throws BatchError (64) naming the two options, before anything is written. `inputFd` is the
// open input's descriptor.
void CheckDistinctFiles(const BatchOptions& options, int inputFd);

}  // namespace ldfo::batch
