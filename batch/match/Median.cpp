#include "batch/match/Median.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ldfo::batch {

double Median(std::vector<double> values) {
  // A NaN has no place in an order (and would break nth_element's).
  std::erase_if(values, [](double v) { return std::isnan(v); });
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // The lower middle value is the greatest of the lower half.
  // std::midpoint: no overflow for values near the double range.
  return std::midpoint(*std::max_element(values.begin(), middle), *middle);
}

double MedianOfSorted(std::span<const double> sorted) {
  if (sorted.empty()) return std::numeric_limits<double>::quiet_NaN();
  const std::size_t half = sorted.size() / 2;
  return sorted.size() % 2 == 1 ? sorted[half] : std::midpoint(sorted[half - 1], sorted[half]);
}

}  // namespace ldfo::batch
