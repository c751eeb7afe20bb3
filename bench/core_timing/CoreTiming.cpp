// The core's Calculate timed by a plain loop, one program built in both trees, so that the same
// calculation can be timed on Linux and as a Windows program under Wine in one run (compare.py;
// the Windows tree has no Google Benchmark). Prints one line per case:
//   <case> <nanoseconds per Calculate, the fastest of the rounds>
//   core_timing [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/Calculate.h"
#include "calc/Errors.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"

namespace {

struct Case {
  const char* name;
  const char* texts[6];
};

// The window's defaults, a measurement of another crystal, and the two ways Calculate ends with
// an error: a text that is not a number, and a division by zero (the step replayed operation by
// operation).
const Case kCases[] = {
    {"Calculate/defaults", {"22", "360", "220", "6,3", "8862,729", "8867,343"}},
    {"Calculate/crystal-20MHz", {"22", "360", "220", "6,3", "20001,573", "20009,725"}},
    {"Calculate/not-a-number", {"abc", "360", "220", "6,3", "8862,729", "8867,343"}},
    {"Calculate/division-by-zero", {"22", "360", "220", "6,3", "8862,729", "8862,729"}},
};

std::size_t sink = 0;

// One Calculate; an error counts as its result, as the window's handler would report it.
void Once(const Case& c) {
  try {
    sink += ldfo::Calculate(c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4], c.texts[5]).size();
  } catch (const ldfo::Exception& e) {
    sink += e.Message().size();
  }
}

// Nanoseconds per Calculate over a batch of about 50 ms.
double Round(const Case& c) {
  using Clock = std::chrono::steady_clock;
  long n = 64;
  for (;;) {
    const auto start = Clock::now();
    for (long i = 0; i < n; ++i) Once(c);
    const std::chrono::duration<double, std::nano> took = Clock::now() - start;
    if (took.count() >= 50e6) return took.count() / static_cast<double>(n);
    n *= 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  ldfo::ResetFloatUnit();
  ldfo::SetDecimalSeparator(U',');
  for (const Case& c : kCases) {
    double best = 0;
    for (int r = 0; r < rounds; ++r) {
      const double ns = Round(c);
      if (r == 0 || ns < best) best = ns;
    }
    std::printf("%s %.1f\n", c.name, best);
  }
  return sink == 0;  // never: keeps the work from being optimised away
}
