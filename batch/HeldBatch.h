#pragma once
// A batch held whole, for what needs every crystal at once: the matched sets, the picture of the
// spread, and the checks of one crystal against the others (an id on two lines, an Ld far from
// the batch's median). Each row is kept as the CSV text it will be written with, less the three
// columns that only the whole batch decides: warning (the row's own warnings and the batch's),
// Fo_offset_Hz (from the median Fo) and set. The sets file and the picture are written beside
// their targets and committed with the rows.
//
// A crystal is named by its id, or "line N" (the line its record starts on) where it has a blank
// id or the file no id column; that name is the one in the sets file, the picture and every
// diagnostic.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/AtomicOutput.h"
#include "batch/BatchOptions.h"
#include "batch/ColumnLayout.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/RowComputation.h"
#include "batch/RowRendering.h"
#include "batch/RunSummary.h"
#include "batch/match/Matching.h"

namespace ldfo::batch {

// The Ld filter's threshold for the warning where --ld-tolerance is not given, in percent.
inline constexpr double kDefaultLdWarningPct = 5;

class HeldBatch {
 public:
  // Creates the temporary files of --sets-out and --plot at once, so that a target that cannot
  // be written stops the run before any row is read (BatchError 74). `inputName` is the input's
  // name in diagnostics.
  HeldBatch(const BatchOptions& options, const RowSettings& settings, char delimiter,
            std::string inputName);

  // `text` is the row as AppendRow wrote it, without its late cells (warning, offset, set);
  // `lateAt` is where in it each goes.
  void Add(const CsvRecord& record, const ColumnLayout& layout, const RowOutcome& outcome,
           std::string_view text, const std::size_t (&lateAt)[kLateCount]);
  // Checks the batch (ids, Ld), matches the plausible crystals (when asked to), writes every row
  // with its warning, offset and set to `writer`, and the sets and the picture to their temporary
  // files; the warnings go to standard error. Fills the summary's matching and counts its
  // warnings. Returns false when the batch cannot be matched (an id on two lines): a data error.
  bool Finish(CsvWriter& writer, RunSummary& summary);
  // The sets file and the picture, to be committed with the rows.
  void AddOutputs(std::vector<AtomicOutput*>& outputs);

 private:
  struct Row {
    std::size_t textEnd;  // in texts_
    // Where the warning, the offset and the set go, from the row's start: a record holds at
    // most the reader's limit, far below 4 GiB.
    std::uint32_t lateAt[kLateCount];
    bool computed;
    bool blankId;       // or no id column: the crystal is called "line N"
    std::size_t idEnd;  // in ids_
    std::uint64_t line;
    double foKHz, ldMH, cqFF;
    bool Plausible() const { return computed && ldMH > 0 && cqFF > 0; }
  };
  std::string_view Text(std::size_t i) const;
  std::string_view Id(std::size_t i) const;
  // The crystal's name: its id, or "line N".
  std::string Name(std::size_t i) const;
  // Finds every id on more than one line; says so on standard error and adds it to the rows'
  // warnings. Returns whether there is one.
  // The warnings the whole batch adds, by row.
  using LateWarnings = std::map<std::size_t, std::string>;
  bool CheckDuplicateIds(LateWarnings& extra, RunSummary& summary) const;
  void CheckLd(const std::vector<MatchCrystal>& crystals, double medianLdMH,
               const std::vector<bool>& ldExcluded, LateWarnings& extra, RunSummary& summary) const;
  void WriteSets(const MatchOutcome& outcome);
  void WritePicture(const std::vector<int>& setOf, const std::vector<bool>& ldExcluded,
                    const std::vector<std::string>& warnings, double medianFoKHz);

  const BatchOptions& options_;
  RowSettings settings_;
  char delimiter_;
  std::string inputName_;
  bool hasIdColumn_ = false;
  std::string texts_, ids_;
  // The rows' own warnings (RowOutcome::warning), few as a rule: by row, in input order.
  std::vector<std::pair<std::size_t, std::string>> ownWarnings_;
  std::vector<Row> rows_;
  std::optional<AtomicOutput> setsOut_, plotOut_;
};

}  // namespace ldfo::batch
