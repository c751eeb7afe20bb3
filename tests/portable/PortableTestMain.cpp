// The test runner, with the sweep settings read from the command line after GoogleTest has taken
// its own flags.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SweepSettings.h"

namespace ldfo::portable_test {

SweepSettings& Settings() {
  static SweepSettings settings;
  return settings;
}

}  // namespace ldfo::portable_test

namespace {

bool ReadNumber(const char* arg, const char* name, std::uint64_t& value) {
  const std::size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0) return false;
  char* end = nullptr;
  value = std::strtoull(arg + n, &end, 0);
  return end != arg + n && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  auto& settings = ldfo::portable_test::Settings();
  for (int i = 1; i < argc; ++i) {
    if (ReadNumber(argv[i], "--scale=", settings.scale) && settings.scale > 0) continue;
    if (ReadNumber(argv[i], "--seed=", settings.seed)) continue;
    std::fprintf(stderr, "unknown argument %s (expected --scale=N or --seed=N)\n", argv[i]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
