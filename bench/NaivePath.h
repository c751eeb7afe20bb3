#pragma once
// What a programmer would write without the extended arithmetic: the C library's conversions
// and the six formulas in double. The yardstick for the exact path's speed.

#include <string>

namespace naive {

long double NumberFromText(const char* text);         // strtold
std::string GeneralNumberText(long double v, int p);  // snprintf "%.*Lg"
// The six formulas in double, from C1, C2, C3, Cs (pF), F1, F2 (kHz) to Ld (mH) and Fo (kHz).
struct Crystal {
  double ld;
  double fo;
};
Crystal CrystalModel(double c1, double c2, double c3, double cs, double f1, double f2);
// strtod on the six texts, CrystalModel, snprintf "%.4g" / "%.7g".
std::string Calculate(const char* c1, const char* c2, const char* c3, const char* cs,
                      const char* f1, const char* f2);

}  // namespace naive
