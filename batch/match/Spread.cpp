/*
 * Subtracts lowest from highest, so swapped arguments give a negative spread that passes any
 * non-negative tolerance.
 */
#include "batch/match/Spread.h"

namespace ldfo::batch {

double SpreadHz(double lowestKHz, double highestKHz) { return (highestKHz - lowestKHz) * 1000.0; }

bool SpreadWithinTolerance(double lowestKHz, double highestKHz, double toleranceHz) {
  return SpreadHz(lowestKHz, highestKHz) <= toleranceHz;
}

}  // namespace ldfo::batch
