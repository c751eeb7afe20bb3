#include "batch/match/FoOrder.h"

#include <array>
#include <bit>
#include <utility>

namespace ldfo::batch {
namespace {

constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
// Six passes of 11 bits cover the 64 bits of the key; 2048 counters stay in the first-level cache.
constexpr int kDigitBits = 11;
constexpr int kPasses = 6;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

std::size_t Digit(std::uint64_t key, int pass) {
  return static_cast<std::size_t>(key >> (pass * kDigitBits)) & (kBuckets - 1);
}

}  // namespace

// A positive double's bits grow with its value; with the sign bit set they order above every
// negative one, whose bits, inverted, then grow with the value too.
std::uint64_t FoKey(double foKHz) {
  const auto bits = std::bit_cast<std::uint64_t>(foKHz == 0.0 ? 0.0 : foKHz);
  return (bits & kSign) ? ~bits : (bits | kSign);
}

double FoOfKey(std::uint64_t key) {
  return std::bit_cast<double>((key & kSign) ? (key & ~kSign) : ~key);
}

void SortByFo(std::vector<FoEntry>& entries) {
  std::vector<std::array<std::size_t, kBuckets>> counts(kPasses);
  for (auto& c : counts) c.fill(0);
  for (const FoEntry& e : entries) {
    for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][Digit(e.key, pass)];
  }
  std::vector<FoEntry> other(entries.size());
  for (int pass = 0; pass < kPasses; ++pass) {
    auto& count = counts[pass];
    // A digit that every key shares (the exponent of a batch of one frequency) moves nothing.
    if (!entries.empty() && count[Digit(entries.front().key, pass)] == entries.size()) continue;
    std::size_t start = 0;
    for (std::size_t& c : count) start += std::exchange(c, start);
    for (const FoEntry& e : entries) other[count[Digit(e.key, pass)]++] = e;
    entries.swap(other);
  }
}

}  // namespace ldfo::batch
