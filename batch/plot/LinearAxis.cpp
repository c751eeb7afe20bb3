#include "batch/plot/LinearAxis.h"

#include <algorithm>
#include <cmath>

#include "batch/plot/SvgText.h"

namespace ldfo::batch {
namespace {

// The round step for about `count` intervals over `width`: 1, 2 or 5 times a power of ten.
double RoundStep(double width, int count) {
  const double rough = width / count;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double m : {1.0, 2.0, 5.0}) {
    if (m * power >= rough) return m * power;
  }
  return 10.0 * power;
}

}  // namespace

LinearAxis::LinearAxis(double low, double high, double pixelLow, double pixelHigh)
    : low_(low), high_(high), pixelLow_(pixelLow), pixelHigh_(pixelHigh) {
  if (!std::isfinite(low_) || !std::isfinite(high_)) low_ = high_ = 0.0;
  if (high_ - low_ <= 0.0) {
    const double middle = low_;
    const double half = std::max(1.0, std::abs(middle) * 1e-6);
    low_ = middle - half;
    high_ = middle + half;
  }
}

double LinearAxis::Map(double value) const {
  return pixelLow_ + (value - low_) / (high_ - low_) * (pixelHigh_ - pixelLow_);
}

std::vector<Tick> LinearAxis::Ticks(int maxTicks) const {
  const double step = RoundStep(high_ - low_, std::max(1, maxTicks - 1));
  // Enough decimals to tell neighbouring ticks apart; the step is at least 1e-300 or so and
  // at most 1e308, so 0..30 decimals cover every real axis.
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 30);
  std::vector<Tick> ticks;
  const double first = std::ceil(low_ / step);
  const double last = std::floor(high_ / step);
  // Past a million in the axis's unit (no real batch; a file mixing up its units) the labels
  // would be a row of zeros: in powers of ten instead.
  const bool powers = std::max(std::abs(low_), std::abs(high_)) >= 1e6 && step >= 1e5;
  for (double k = first; k <= last && ticks.size() < 64; ++k) {
    const double value = k * step;
    ticks.push_back({value, powers ? Significant(value, 4) : Decimal(value, decimals)});
  }
  return ticks;
}

}  // namespace ldfo::batch
