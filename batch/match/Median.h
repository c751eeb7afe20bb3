#pragma once
// The middle of a batch's values, for the Fo offsets and the Ld filter.

#include <span>
#include <vector>

namespace ldfo::batch {

// The median of the values (taken by value: they are reordered), NaNs left out; of an even count
// the mean of the two middle values; NaN for none.
double Median(std::vector<double> values);

// The same of values already in ascending order.
double MedianOfSorted(std::span<const double> sorted);

}  // namespace ldfo::batch
