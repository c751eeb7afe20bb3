// The portable extended operations against the x87 itself, bit for bit in the result and in the
// six conditions, over every family of operands that aims at a weak spot of the 80-bit
// arithmetic. Nothing here knows an expected value: the processor is the reference.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Comparison.h"
#include "OperandFamilies.h"
#include "SweepCases.h"
#include "SweepSettings.h"

namespace ldfo::portable_test {
namespace {

class SoftVersusX87 : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SoftVersusX87, SameResultBitsAndConditions) {
  const SweepCase& c = GetParam();
  const SweepSettings& settings = Settings();
  const std::uint64_t count = c.exhaustive ? c.count : c.count * settings.scale;
  const SweepResult r = Sweep(c.op, c.family, count, RowSeed(settings.seed, c));
  for (const std::string& e : r.examples) ADD_FAILURE() << e;
  EXPECT_EQ(r.mismatches, 0u) << "mismatches among " << r.operations << " operations";
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SoftVersusX87,
                         ::testing::ValuesIn(SweepCases().begin(), SweepCases().end()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                           return std::string(NameOf(info.param.op)) + "_" + info.param.familyName;
                         });

}  // namespace
}  // namespace ldfo::portable_test
