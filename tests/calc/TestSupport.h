#pragma once
// Small helpers shared by the calculation tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "calc/Errors.h"
#include "calc/float/Extended.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"

namespace ldfo {

inline void PrintTo(const Extended& x, std::ostream* os) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "{0x%04X, 0x%016llX}", x.signExponent,
                static_cast<unsigned long long>(x.significand));
  *os << buf;
}

// Every test starts from the program's environment: unit reset, comma as under Russian settings.
class CalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFloatUnit();
    SetDecimalSeparator(U',');
  }
  void TearDown() override { SetDecimalSeparator(U'.'); }
};

// The outcome of running f: "" when it returned, else "<kind>: <message>".
inline std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  } catch (const std::exception& e) {
    return std::string("foreign std::exception: ") + e.what();
  }
  return "";
}

// The value as the tests' tables write it: 15 significant digits by the C library.
inline std::string Digits15(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace ldfo
