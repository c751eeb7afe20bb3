#pragma once
// The numbers the command line gives: the fixture's capacitors and the counter's calibration,
// read by the core's text reader with a point, as a shell command writes them.

#include <optional>

#include "batch/BatchOptions.h"
#include "calc/CrystalModel.h"
#include "calc/FrequencyCorrection.h"

namespace ldfo::batch {

struct FixtureValues {
  TCrystalInputs fixture;  // C1, C2, C3, Cs; F1 and F2 come from every row
  std::optional<FrequencyCorrection> correction;
};

// Throws BatchError (64) for a value the core does not read or a calibration at or below
// -10^6 ppm; leaves the decimal separator at ".".
FixtureValues ReadFixtureValues(const BatchOptions& options);

}  // namespace ldfo::batch
