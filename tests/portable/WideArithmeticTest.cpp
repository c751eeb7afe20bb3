// The 32-bit-halves versions of the double-width steps (used where the compiler has no 128-bit
// integers, as on 32-bit ARM) against the compiler's own 128-bit arithmetic.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Random.h"
#include "calc/soft/SoftWide.h"

#if defined(__SIZEOF_INT128__)

namespace ldfo::portable_test {
namespace {

namespace wide = soft::wide;

// The values where carries and digit estimates go wrong first: the ends of each 32-bit half.
const std::vector<std::uint64_t> kEdges = {0,
                                           1,
                                           2,
                                           0xFFFFFFFFULL,
                                           0x100000000ULL,
                                           0x100000001ULL,
                                           0x7FFFFFFFFFFFFFFFULL,
                                           0x8000000000000000ULL,
                                           0x8000000000000001ULL,
                                           0xFFFFFFFF00000000ULL,
                                           0xFFFFFFFF80000000ULL,
                                           0xFFFFFFFFFFFFFFFEULL,
                                           0xFFFFFFFFFFFFFFFFULL};

struct Samples {
  const char* name;
  std::uint64_t randomCount;
};

class WideHalves : public ::testing::TestWithParam<Samples> {};

TEST(WideHalves, MultiplyEdgePairs) {
  for (const std::uint64_t a : kEdges) {
    for (const std::uint64_t b : kEdges) {
      const wide::Product expected = wide::native::Multiply(a, b);
      const wide::Product got = wide::halves::Multiply(a, b);
      EXPECT_EQ(got.high, expected.high) << std::hex << a << " * " << b;
      EXPECT_EQ(got.low, expected.low) << std::hex << a << " * " << b;
    }
  }
}

TEST(WideHalves, DivideEdgeTriples) {
  for (const std::uint64_t divisor : kEdges) {
    if (divisor == 0) continue;
    for (const std::uint64_t high : kEdges) {
      if (high >= divisor) continue;  // the quotient would not fit 64 bits
      for (const std::uint64_t low : kEdges) {
        const wide::Quotient expected = wide::native::Divide(high, low, divisor);
        const wide::Quotient got = wide::halves::Divide(high, low, divisor);
        EXPECT_EQ(got.quotient, expected.quotient)
            << std::hex << high << ":" << low << " / " << divisor;
        EXPECT_EQ(got.remainder, expected.remainder)
            << std::hex << high << ":" << low << " / " << divisor;
      }
    }
  }
}

// Random operands with a random number of leading zeros, so that every normalisation shift of
// the divisor is taken.
TEST(WideHalves, RandomOperands) {
  Random random(0x5EED);
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 8; ++i) {
    const std::uint64_t a = random.Next() >> random.Below(64);
    const std::uint64_t b = random.Next() >> random.Below(64);
    const wide::Product p = wide::halves::Multiply(a, b), q = wide::native::Multiply(a, b);
    if (p.high != q.high || p.low != q.low) {
      ADD_FAILURE() << std::hex << a << " * " << b;
      ++failures;
    }
    const std::uint64_t divisor = b == 0 ? 1 : b;
    const std::uint64_t high = a % divisor;
    const std::uint64_t low = random.Next();
    const wide::Quotient d = wide::halves::Divide(high, low, divisor);
    const wide::Quotient e = wide::native::Divide(high, low, divisor);
    if (d.quotient != e.quotient || d.remainder != e.remainder) {
      ADD_FAILURE() << std::hex << high << ":" << low << " / " << divisor;
      ++failures;
    }
  }
}

}  // namespace
}  // namespace ldfo::portable_test

#endif
