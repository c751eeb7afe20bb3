#pragma once
// The middle of a batch's values, for the Fo offsets and the Ld filter.

#include <vector>

namespace ldfo::batch {

// The median of the values (taken by value: they are reordered); of an even count the mean of
// the two middle values; NaN for none.
double Median(std::vector<double> values);

}  // namespace ldfo::batch
