#include "tests/batch_plot/SvgQuery.h"

#include <gtest/gtest.h>

#include "tests/batch_plot/ProgramRun.h"

namespace ldfo::batch {

std::string XPath(const std::string& path, const std::string& expression) {
  ProgramResult r = RunProgram({LDFO_XMLLINT, "--xpath", expression, path});
  EXPECT_EQ(r.exitCode, 0) << expression;
  // xmllint ends what it prints with a line feed of its own.
  if (!r.output.empty() && r.output.back() == '\n') r.output.pop_back();
  return r.output;
}

bool WellFormed(const std::string& path) {
  return RunProgram({LDFO_XMLLINT, "--noout", path}).exitCode == 0;
}

}  // namespace ldfo::batch
