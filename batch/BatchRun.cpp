#include "batch/BatchRun.h"

#include <optional>
#include <string>

#include "batch/AtomicOutput.h"
#include "batch/ColumnLayout.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/Diagnostics.h"
#include "batch/FixtureValues.h"
#include "batch/HeldBatch.h"
#include "batch/InputFile.h"
#include "batch/RowComputation.h"
#include "batch/RowRendering.h"

namespace ldfo::batch {

namespace {

// The file of ";"-delimited CSV is that of a locale whose decimal symbol is the comma.
char32_t DefaultDecimal(char delimiter) { return delimiter == ';' ? U',' : U'.'; }

}  // namespace

ExitCode RunBatch(const BatchOptions& options) {
  // Everything the command line says is looked at before any file is touched.
  FixtureValues values = ReadFixtureValues(options);
  const InputFile input(options.input);
  RemoveTemporariesOnSignal();
  AtomicOutput rowsOut(options.output);
  const std::string outName = options.output == "-" ? "<stdout>" : options.output;

  CsvReader reader(input.Fd(), input.Name());
  reader.SetDelimiter(options.delimiter);
  CsvRecord record;
  if (!reader.Next(record)) {
    throw BatchError(ExitCode::DataError, input.Name(), "the input has no header row");
  }
  const ColumnLayout layout =
      ColumnLayout::FromHeader(record.fields, Place(input.Name(), record.line));

  RowSettings settings;
  settings.fixture = values.fixture;
  settings.correction = values.correction;
  settings.ldDigits = options.ldDigits;
  settings.foDigits = options.foDigits;
  settings.inputDecimal =
      options.decimal != 0 ? options.decimal : DefaultDecimal(reader.Delimiter());
  settings.outputDecimal =
      options.outputDecimal != 0 ? options.outputDecimal : settings.inputDecimal;
  const char delimiter =
      options.outputDelimiter != 0 ? options.outputDelimiter : reader.Delimiter();

  CsvWriter writer(rowsOut.Fd(), outName, delimiter);
  std::string text;
  AppendHeader(text, record.fields, options.HoldsBatch(), delimiter);
  writer.Raw(text);
  writer.EndRecord();

  std::optional<HeldBatch> held;
  if (options.HoldsBatch()) held.emplace(options, settings, delimiter);

  bool anyFailed = false;
  RowOutcome outcome;
  while (reader.Next(record)) {
    ComputeRow(record, layout, settings, outcome);
    if (!outcome.computed) {
      anyFailed = true;
      Diagnose(Place(input.Name(), record.line), outcome.error);
    }
    if (held) {
      text.clear();
      AppendRow(text, record, layout, outcome, delimiter);
      held->Add(record, layout, outcome, text);
      continue;
    }
    AppendRow(writer.Pending(), record, layout, outcome, delimiter);
    writer.EndRecord();
  }
  if (held) held->Finish(writer);
  writer.Flush();
  rowsOut.Commit();
  if (held) held->Commit();
  return anyFailed ? ExitCode::DataError : ExitCode::Ok;
}

}  // namespace ldfo::batch
