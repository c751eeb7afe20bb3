#pragma once
// A linear axis: values in [low, high] onto pixels, and tick marks at round values (1, 2 or 5
// times a power of ten) with labels that show just the decimals the step needs.

#include <string>
#include <vector>

namespace ldfo::batch {

struct Tick {
  double value;
  std::string label;
};

class LinearAxis {
 public:
  // A domain of zero width (one crystal, all equal) is widened to one unit either side, or by a
  // millionth of the value where that is larger, so that the marks sit in the middle.
  LinearAxis(double low, double high, double pixelLow, double pixelHigh);

  double Map(double value) const;
  double Low() const { return low_; }
  double High() const { return high_; }

  // Round values inside the domain, about maxTicks of them or fewer.
  std::vector<Tick> Ticks(int maxTicks) const;

 private:
  double low_;
  double high_;
  double pixelLow_;
  double pixelHigh_;
};

}  // namespace ldfo::batch
