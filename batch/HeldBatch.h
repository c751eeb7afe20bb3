#pragma once
// A batch held whole, for what needs every crystal at once: the matched sets and the picture of
// the spread. Each row is kept as the CSV text it will be written with, less the two columns that
// only the whole batch decides, Fo_offset_Hz (from the median Fo) and set; the sets file and the
// picture are written beside their targets and committed with the rows.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/AtomicOutput.h"
#include "batch/BatchOptions.h"
#include "batch/ColumnLayout.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/RowComputation.h"
#include "batch/match/Matching.h"

namespace ldfo::batch {

class HeldBatch {
 public:
  // Creates the temporary files of --sets-out and --plot at once, so that a target that cannot
  // be written stops the run before any row is read (BatchError 74).
  HeldBatch(const BatchOptions& options, const RowSettings& settings, char delimiter);

  // `text` is the row as AppendRow wrote it.
  void Add(const CsvRecord& record, const ColumnLayout& layout, const RowOutcome& outcome,
           std::string_view text);
  // Matches the computed crystals (when asked to), writes every row with its offset and set to
  // `writer`, and the sets and the picture to their temporary files.
  void Finish(CsvWriter& writer);
  // The sets file and the picture, to be committed with the rows.
  void AddOutputs(std::vector<AtomicOutput*>& outputs);

 private:
  struct Row {
    std::size_t textEnd;  // in texts_
    std::size_t idEnd;    // in ids_
    bool computed;
    double foKHz, ldMH, cqFF;
  };
  std::string_view Text(std::size_t i) const;
  std::string_view Id(std::size_t i) const;
  void WriteSets(const MatchOutcome& outcome);
  void WritePicture(const std::vector<int>& setOf, const std::vector<bool>& ldExcluded,
                    double medianFoKHz);

  const BatchOptions& options_;
  RowSettings settings_;
  char delimiter_;
  std::string texts_, ids_;
  std::vector<Row> rows_;
  std::optional<AtomicOutput> setsOut_, plotOut_;
};

}  // namespace ldfo::batch
