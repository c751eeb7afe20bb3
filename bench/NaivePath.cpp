#include "NaivePath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace naive {

long double NumberFromText(const char* text) {
  char* end;
  const long double v = std::strtold(text, &end);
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

std::string Calculate(const char* c1t, const char* c2t, const char* c3t, const char* cst,
                      const char* f1t, const char* f2t) {
  const double c1 = Read(c1t), c2 = Read(c2t), c3 = Read(c3t), cs = Read(cst);
  const double f1 = Read(f1t), f2 = Read(f2t);
  const double p = 6.28318530716;
  const double load1 = 1 / (1 / c2 + 1 / c3) + cs;
  const double load2 = 1 / ((1 / c1 + 1 / c2) + 1 / c3) + cs;
  const double cq = load1 * load2 * (f2 * f2 - f1 * f1) / (f1 * f1 * load1 - f2 * f2 * load2);
  const double cser = load1 * cq / (load1 + cq);
  const double ld = 1e9 / (p * p * f1 * f1 * cser);
  const double fo = 1e6 / (std::sqrt(1000 * cq * ld) * p);
  char buf[128];
  std::snprintf(buf, sizeof buf, "\rLкв =%.4g мГн;\rFo =%.7g кГц;", ld, fo);
  return buf;
}

}  // namespace naive
