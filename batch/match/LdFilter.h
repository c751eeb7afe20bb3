#pragma once
// How far a crystal's Ld lies from the batch's median Ld: the one criterion of the Ld filter of
// the matching and of the warning of a crystal whose Ld stands out (a misread cell, or a crystal
// of another type).

namespace ldfo::batch {

// |Ld - median| / |median| x 100.
double LdDeviationPct(double ldMH, double medianLdMH);

// Whether the deviation exceeds the tolerance.
bool LdBeyondTolerance(double ldMH, double medianLdMH, double tolerancePct);

}  // namespace ldfo::batch
