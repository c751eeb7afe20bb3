#pragma once
// The one judge of whether a group of crystals is close enough in Fo to be a set. The matching
// and every check of it call these, so that "within the tolerance" means the same to both.

namespace ldfo::batch {

// (highest - lowest) x 1000: kHz to Hz, each step rounded once to double. Both steps are
// monotonic, so narrowing a group never widens its computed spread.
double SpreadHz(double lowestKHz, double highestKHz);

// SpreadHz(lowest, highest) <= toleranceHz; a spread exactly equal to the tolerance is within.
bool SpreadWithinTolerance(double lowestKHz, double highestKHz, double toleranceHz);

}  // namespace ldfo::batch
