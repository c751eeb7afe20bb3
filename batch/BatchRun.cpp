#include "batch/BatchRun.h"

#include <optional>
#include <string>
#include <vector>

#include "batch/AtomicOutput.h"
#include "batch/ColumnLayout.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/Diagnostics.h"
#include "batch/DistinctFiles.h"
#include "batch/FixtureValues.h"
#include "batch/HeldBatch.h"
#include "batch/InputFile.h"
#include "batch/platform/FileSource.h"
#include "batch/RowComputation.h"
#include "batch/RowRendering.h"

namespace ldfo::batch {

namespace {

// The file of ";"-delimited CSV is that of a locale whose decimal symbol is the comma.
char32_t DefaultDecimal(char delimiter) { return delimiter == ';' ? U',' : U'.'; }

std::string TooLong(const CsvReader& reader) {
  return "this record is longer than " + std::to_string(reader.RecordLimit() >> 20) +
         " MiB and is skipped";
}

std::string NeverClosed(std::uint64_t line) {
  return "the quoted field that opens on line " + std::to_string(line) +
         " is never closed: the rest of the input is that one field";
}

// Records skipped as too long are reported and fail the run, as a failed row does.
bool ReportSkipped(const CsvReader& reader, const CsvRecord& record, const std::string& file) {
  for (const std::uint64_t line : record.skipped) Diagnose(Place(file, line), TooLong(reader));
  return !record.skipped.empty();
}

}  // namespace

ExitCode RunBatch(const BatchOptions& options) {
  // Everything the command line says is looked at before any file is touched.
  FixtureValues values = ReadFixtureValues(options);
  const InputFile input(options.input);
  CheckDistinctFiles(options, input.Fd());
  RemoveTemporariesOnSignal();
  AtomicOutput rowsOut(options.output);
  const std::string outName = options.output == "-" ? "<stdout>" : options.output;

  platform::FileSource source(input.Fd(), input.Name());
  CsvReader reader(source, input.Name());
  reader.SetDelimiter(options.delimiter);
  CsvRecord record;
  const bool anyRecord = reader.Next(record);
  if (!record.skipped.empty()) {
    throw BatchError(ExitCode::DataError, Place(input.Name(), record.skipped.front()),
                     "the header is longer than " + std::to_string(reader.RecordLimit() >> 20) +
                         " MiB");
  }
  if (!anyRecord) {
    throw BatchError(ExitCode::DataError, input.Name(), "the input has no header row");
  }
  if (record.unterminatedQuote) {
    // The header would swallow every row: nothing could be computed.
    throw BatchError(ExitCode::DataError, Place(input.Name(), record.quoteLine),
                     "the header's quoted field that opens here is never closed");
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
  for (;;) {
    const bool more = reader.Next(record);
    anyFailed |= ReportSkipped(reader, record, input.Name());
    if (!more) break;
    ComputeRow(record, layout, settings, outcome);
    if (!outcome.computed) {
      anyFailed = true;
      if (record.unterminatedQuote) {
        Diagnose(Place(input.Name(), record.quoteLine), NeverClosed(record.quoteLine));
      } else {
        Diagnose(Place(input.Name(), record.line), outcome.error);
      }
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
  std::vector<AtomicOutput*> outputs = {&rowsOut};
  if (held) held->AddOutputs(outputs);
  CommitTogether(outputs);
  return anyFailed ? ExitCode::DataError : ExitCode::Ok;
}

}  // namespace ldfo::batch
