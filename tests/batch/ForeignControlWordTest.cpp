// ldfo-batch's rows under an x87 control word that other code in the process left behind, as a
// DLL that Windows loads into a process may leave it: the same digits, the same faults, the same
// matched sets as under the program's own word, and that code's word back when the run ends.
// The run is the program's own (RunBatch) in this process, where the word can be set.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BatchProgram.h"
#include "calc/CalculateCases.h"
#include "calc/ForeignControls.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "batch/ExitCode.h"

namespace ldfo::batch::test {
namespace {

// What one run asks of the program: the rows alone; the batch held and matched in sets; the
// fixture's capacitors and a counter's correction from the command line, which the program
// reads before any row, the file giving the frequencies alone; or rows written with the point
// where the comma is expected, which all fail and are each read again with the point, for the
// hint that ends the run.
enum class Run { Rows, MatchedSets, Fixture, OtherDecimal };

struct RunKind {
  const char* name;
  Run run;
};

const RunKind kRunKinds[] = {
    {"Rows", Run::Rows},
    {"MatchedSets", Run::MatchedSets},
    {"Fixture", Run::Fixture},
    {"OtherDecimal", Run::OtherDecimal},
};

std::string Row(const std::string& id, Texts t, Run run) {
  if (run == Run::OtherDecimal) {
    for (std::string& text : t) std::replace(text.begin(), text.end(), ',', '.');
  }
  if (run == Run::Fixture) return id + ";" + t[4] + ";" + t[5] + "\n";
  return id + ";" + t[0] + ";" + t[1] + ";" + t[2] + ";" + t[3] + ";" + t[4] + ";" + t[5] + "\n";
}

// Crystals near the defaults' 8861.738 kHz, for sets; a measurement whose two load terms nearly
// cancel, so that the last bits of the intermediates reach the digits (every foreign word changes
// them when the row is computed under it); and a row of each fault the window reports.
std::string Input(Run run) {
  std::string input = run == Run::Fixture ? "id;F1;F2\n" : "id;C1;C2;C3;Cs;F1;F2\n";
  input += Row("balanced", {"64", "128", "128", "17", "7000", "8999,999999997"}, run);
  input += Row("q1", With(5, "8867,341", With(4, "8862,731")), run);
  input += Row("q2", With(5, "8867,352", With(4, "8862,735")), run);
  input += Row("q3", With(5, "8867,330", With(4, "8862,720")), run);
  for (const CalculateCase& c : CalculateCases()) {
    for (const char* name : {"Defaults", "NotANumber", "EqualFrequencies", "ZeroFrequencies",
                             "BeyondDoubleRange", "BelowDoubleRange"}) {
      // Numbers alone, each read with the point.
      if (run == Run::OtherDecimal && (std::string(c.name) == "NotANumber" ||
                                       std::string(c.name) == "BeyondDoubleRange"))
        continue;
      if (std::string(c.name) == name) input += Row(c.name, c.texts, run);
    }
  }
  return input;
}

struct Outputs {
  ExitCode code;
  std::string rows, sets;
};

Outputs RunOnce(const RunKind& kind) {
  ScratchDirectory dir;
  WriteFile(dir / "in.csv", Input(kind.run));
  BatchOptions options;
  options.input = Utf8(dir / "in.csv");
  options.output = Utf8(dir / "rows.csv");
  options.ldDigits = 18;
  options.foDigits = 18;
  options.quiet = true;
  if (kind.run == Run::MatchedSets) {
    options.setSize = 2;
    options.toleranceHz = 20;
    options.setsOut = Utf8(dir / "sets.csv");
  }
  if (kind.run == Run::Fixture) {
    options.C2 = "360.7";
    options.Cs = "6.31";
    options.ppm = "1.7";
  }
  Outputs out;
  out.code = RunBatch(options);
  out.rows = ReadFile(dir / "rows.csv");
  if (options.setsOut) out.sets = ReadFile(dir / "sets.csv");
  return out;
}

struct Setting {
  ForeignControl control;
  RunKind kind;
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.control.name << "/" << s.kind.name; }

std::vector<Setting> Settings() {
  std::vector<Setting> settings;
  for (const ForeignControl& control : kForeignControls) {
    for (const RunKind& kind : kRunKinds) settings.push_back({control, kind});
  }
  return settings;
}

class ForeignControlWord : public testing::TestWithParam<Setting> {
 protected:
  void TearDown() override { LoadHardwareControl(kInitialHardwareControl); }
};

TEST_P(ForeignControlWord, GivesTheSameRowsAndSetsAndPutsTheWordBack) {
  if (!kHasX87) GTEST_SKIP() << "no x87 here";
  const Setting& s = GetParam();
  LoadHardwareControl(kInitialHardwareControl);
  const Outputs own = RunOnce(s.kind);
  // The run holds every kind of row: computed ones, failed ones (a data error) and, matched,
  // a set.
  ASSERT_EQ(own.code, ExitCode::DataError);
  ASSERT_NE(own.rows.find("balanced;"), std::string::npos) << own.rows;
  if (s.kind.run == Run::MatchedSets) {
    ASSERT_NE(own.sets.find("\n1;"), std::string::npos) << own.sets;
  }

  LoadHardwareControl(s.control.word);
  const std::uint16_t found = HardwareControl();  // as the processor holds it: bit 6 reads as 1
  const Outputs foreign = RunOnce(s.kind);
  const std::uint16_t after = HardwareControl();
  LoadHardwareControl(kInitialHardwareControl);
  EXPECT_EQ(foreign.code, own.code);
  EXPECT_EQ(foreign.rows, own.rows);
  EXPECT_EQ(foreign.sets, own.sets);
  EXPECT_EQ(after, found);
}

INSTANTIATE_TEST_SUITE_P(Words, ForeignControlWord, testing::ValuesIn(Settings()),
                         [](const auto& info) {
                           return std::string(info.param.control.name) + "_" +
                                  info.param.kind.name;
                         });

}  // namespace
}  // namespace ldfo::batch::test
