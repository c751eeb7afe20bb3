/*
 * Measures an Ld against the median in percent; a NaN deviation fails the strict comparison, so it
 * never counts as beyond.
 */
#include "batch/match/LdFilter.h"

#include <cmath>

namespace ldfo::batch {

double LdDeviationPct(double ldMH, double medianLdMH) {
  return std::abs(ldMH - medianLdMH) / std::abs(medianLdMH) * 100.0;
}

bool LdBeyondTolerance(double ldMH, double medianLdMH, double tolerancePct) {
  return LdDeviationPct(ldMH, medianLdMH) > tolerancePct;
}

}  // namespace ldfo::batch
