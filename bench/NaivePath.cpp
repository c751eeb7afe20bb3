/*
 * Calculate reads six texts with strtod, puts them through CrystalModel in double and prints the
 * result with snprintf; NumberFromText and GeneralNumberText are separate long double conversions.
 * The decimal separator, read or written, is that of the C locale.
 */
#include "NaivePath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace naive {

long double NumberFromText(const char* text) {
  char* end;
  const long double v = std::strtold(text, &end);
  // Nothing converted leaves end at text, and trailing characters stop it before the NUL; both
  // throw.
  if (end == text || *end != '\0') throw std::invalid_argument(text);
  return v;
}

std::string GeneralNumberText(long double v, int p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*Lg", p, v);
  return buf;
}

namespace {
double Read(const char* text) {
  char* end;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0') throw std::invalid_argument(text);
  return v;
}
}  // namespace

Crystal CrystalModel(double c1, double c2, double c3, double cs, double f1, double f2) {
  const double p = 6.28318530716;
  const double load1 = 1 / (1 / c2 + 1 / c3) + cs;
  const double load2 = 1 / ((1 / c1 + 1 / c2) + 1 / c3) + cs;
  // Equal f1 and f2 make cq 0, ld infinite and fo NaN, without an exception.
  const double cq = load1 * load2 * (f2 * f2 - f1 * f1) / (f1 * f1 * load1 - f2 * f2 * load2);
  const double cser = load1 * cq / (load1 + cq);
  // With kHz squared (1e6) and pF (1e-12), 1e9 brings the result to mH.
  const double ld = 1e9 / (p * p * f1 * f1 * cser);
  const double fo = 1e6 / (std::sqrt(1000 * cq * ld) * p);
  return {ld, fo};
}

std::string Calculate(const char* c1t, const char* c2t, const char* c3t, const char* cst,
                      const char* f1t, const char* f2t) {
  const Crystal r = CrystalModel(Read(c1t), Read(c2t), Read(c3t), Read(cst), Read(f1t), Read(f2t));
  char buf[128];
  std::snprintf(buf, sizeof buf, "\rLкв =%.4g мГн;\rFo =%.7g кГц;", r.ld, r.fo);
  return buf;
}

}  // namespace naive
