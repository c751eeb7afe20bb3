// The README's worked example: the sample batch under docs/examples gives, today, exactly the
// rows and the sets committed beside it.

#include <gtest/gtest.h>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(LDFO_SOURCE_DIR) / "docs/examples";

TEST(DocsExample, GivesTheCommittedRowsAndSets) {
  const ScratchDirectory dir;
  const ProgramResult result =
      RunProgram({"--set-size", "4", "--tolerance", "30", "--ld-tolerance", "2", "--sets-out",
                  (dir / "sets.csv").string(), "-o", (dir / "out.csv").string(),
                  (kExamples / "crystals.csv").string()});
  EXPECT_EQ(result.exitCode, 65);  // two rows of the sample fail on purpose
  EXPECT_EQ(ReadFile(dir / "out.csv"), ReadFile(kExamples / "crystals-out.csv"));
  EXPECT_EQ(ReadFile(dir / "sets.csv"), ReadFile(kExamples / "sets.csv"));
}

}  // namespace
}  // namespace ldfo::batch::test
