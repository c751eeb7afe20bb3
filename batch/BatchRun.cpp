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
#include "batch/HeaderSearch.h"
#include "batch/HeldBatch.h"
#include "batch/InputFile.h"
#include "batch/RowComputation.h"
#include "batch/RowRendering.h"
#include "batch/RunSummary.h"
#include "batch/TerminalText.h"
#include "batch/platform/FileSource.h"
#include "calc/float/FloatUnit.h"

namespace ldfo::batch {

namespace {

// The file of ";"-delimited CSV is that of a locale whose decimal symbol is the comma.
char32_t DefaultDecimal(char delimiter) { return delimiter == ';' ? U',' : U'.'; }

std::string TooLong(const CsvReader& reader) {
  // The shift by 20 turns bytes into whole MiB: a limit of 67108864 bytes would show as 64.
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

char32_t OtherDecimal(char32_t decimal) { return decimal == U',' ? U'.' : U','; }

std::string DecimalText(char32_t decimal) { return decimal == U',' ? "," : "."; }

// A failed row on standard error: its line, the column whose text failed, the window's message.
void DiagnoseRow(const std::string& inputName, const CsvRecord& record, const ColumnLayout& layout,
                 const RowOutcome& outcome) {
  std::string message;
  // Without a failed column the error concerns the row as a whole and stands without a prefix.
  if (outcome.failedColumn) {
    message = "column " + ShownValue(layout.names[*outcome.failedColumn]) + ": ";
  }
  message += outcome.error;
  Diagnose(Place(inputName, record.line), message);
}

}  // namespace

ExitCode RunBatch(const BatchOptions& options) {
  // The whole run on the processor's setting for the arithmetic, as the window's Calculate, whatever
  // code loaded into the process left in the x87's control word: the options' numbers, every row
  // and the matching's sums in long double. The run is one thread, and nothing it calls sets the
  // word.
  const ProcessorControlScope processor;
  // Everything the command line says is looked at before any file is touched.
  FixtureValues values = ReadFixtureValues(options);
  const InputFile input(options.input);
  CheckDistinctFiles(options, input.Fd());
  AtomicOutput rowsOut(options.output);
  const std::string outName = options.output == "-" ? "<stdout>" : options.output;

  platform::FileSource source(input.Fd(), input.Name());
  CsvReader reader(source, input.Name());
  CsvRecord record;
  const FoundHeader header = FindHeader(reader, record, options, input.Name());
  const ColumnLayout& layout = header.layout;
  RunSummary summary;
  summary.skippedLines = header.linesAbove + header.emptyAbove;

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
  const OutputColumns columns = OutputColumns::FromHeader(record.fields, options.HoldsBatch());
  AppendHeader(text, record.fields, columns, delimiter);
  writer.Raw(text);
  writer.EndRecord();

  std::optional<HeldBatch> held;
  if (options.HoldsBatch()) held.emplace(options, settings, delimiter, input.Name());

  // Whether every row so far failed on a number that the other decimal symbol reads.
  bool otherDecimalReadsAll = true;
  RowOutcome outcome;
  for (;;) {
    const bool more = reader.Next(record);
    if (ReportSkipped(reader, record, input.Name())) {
      for (const std::uint64_t line : record.skipped) {
        ++summary.crystals;
        summary.NoteFailed(line);
      }
      otherDecimalReadsAll = false;
    }
    if (!more) break;
    if (IsEmptyRecord(record)) {
      ++summary.skippedLines;
      continue;
    }
    ++summary.crystals;
    ComputeRow(record, layout, settings, outcome);
    if (outcome.computed) {
      ++summary.computed;
      otherDecimalReadsAll = false;
    } else {
      summary.NoteFailed(record.line);
      if (record.unterminatedQuote) {
        Diagnose(Place(input.Name(), record.quoteLine), NeverClosed(record.quoteLine));
      } else {
        DiagnoseRow(input.Name(), record, layout, outcome);
      }
      if (otherDecimalReadsAll) {
        otherDecimalReadsAll =
            outcome.numberError &&
            ReadsWithDecimal(record, layout, OtherDecimal(settings.inputDecimal));
      }
    }
    if (!outcome.warning.empty()) {
      Diagnose(Place(input.Name(), record.line), "warning: " + outcome.warning);
      ++summary.warnings;
    }
    if (held) {
      text.clear();
      std::size_t lateAt[kLateCount] = {};
      AppendRow(text, record, layout, columns, outcome, delimiter, lateAt);
      held->Add(record, layout, outcome, text, lateAt);
      continue;
    }
    AppendRow(writer.Pending(), record, layout, columns, outcome, delimiter);
    writer.EndRecord();
  }
  summary.skippedLines += reader.BlankLines();
  if (summary.crystals > 0 && otherDecimalReadsAll) {
    const char32_t other = OtherDecimal(settings.inputDecimal);
    Diagnose(input.Name(), "every row failed on a number written with '" + DecimalText(other) +
                               "' as the decimal symbol, where '" +
                               DecimalText(settings.inputDecimal) +
                               "' was expected: run again with --decimal " + DecimalText(other));
  }
  bool matchable = true;
  if (held) matchable = held->Finish(writer, summary);
  writer.Flush();
  std::vector<AtomicOutput*> outputs = {&rowsOut};
  if (held) held->AddOutputs(outputs);
  CommitTogether(outputs);
  if (!options.quiet) {
    for (const std::string& line : summary.Lines()) Diagnose(input.Name(), line);
  }
  return summary.failed > 0 || !matchable ? ExitCode::DataError : ExitCode::Ok;
}

}  // namespace ldfo::batch
