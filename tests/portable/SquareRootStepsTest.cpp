// The integer square root that starts the portable square root: Newton's steps from the table's
// first root against the digit-by-digit root, and both against the definition r² <= x < (r+1)².

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Random.h"
#include "calc/soft/SoftSquareRoot.h"
#include "calc/soft/SoftWide.h"

namespace ldfo::portable_test {
namespace {

constexpr std::uint64_t kLowest = 1ULL << 62;  // the roots are asked for x >= 2^62 only

// r² <= x, and x < (r+1)² unless (r+1)² is 2^64 or more.
bool IsFloorRoot(std::uint64_t r, std::uint64_t x) {
  const soft::wide::Product square = soft::wide::Multiply(r, r);
  const soft::wide::Product next = soft::wide::Multiply(r + 1, r + 1);
  return square.high == 0 && square.low <= x && (next.high != 0 || next.low > x);
}

void ExpectRoot(std::uint64_t x) {
  const std::uint64_t steps = soft::SquareRoot64(x);
  EXPECT_EQ(steps, soft::SquareRoot64ByDigits(x)) << std::hex << x;
  EXPECT_TRUE(IsFloorRoot(steps, x)) << std::hex << x << " root " << steps;
}

// Where a first root comes from another table entry, and where the root itself steps: each
// entry's first and last x, and the squares in it with their neighbours.
TEST(SquareRootSteps, TableEdgesAndSquares) {
  std::vector<std::uint64_t> xs = {kLowest, kLowest + 1, ~0ULL - 1, ~0ULL};
  for (std::uint64_t t = 64; t < 256; ++t) {
    xs.push_back(t << 56);
    xs.push_back((t << 56) + 1);
    if (t > 64) xs.push_back((t << 56) - 1);
  }
  Random random(0x5050);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t k = (1ULL << 31) + random.Below(1ULL << 31);  // root of an x >= 2^62
    xs.push_back(k * k);
    xs.push_back(k * k + 2 * k);  // the largest x with root k
    if (k * k > kLowest) xs.push_back(k * k - 1);
  }
  for (const std::uint64_t x : xs) ExpectRoot(x);
}

TEST(SquareRootSteps, RandomValues) {
  Random random(0x2007);
  for (int i = 0; i < 1000000; ++i) ExpectRoot(random.Next() | kLowest);
}

}  // namespace
}  // namespace ldfo::portable_test
