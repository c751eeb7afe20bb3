#include "batch/HeaderSearch.h"

#include "batch/Diagnostics.h"
#include "batch/ExitCode.h"

namespace ldfo::batch {

namespace {

constexpr std::string_view kDelimiterLine = "sep=";

// The delimiter an Excel "sep=X" line names, or 0 for a record that is no such line.
char DelimiterNamed(const CsvRecord& record, char delimiter) {
  const std::string line = RecordEcho(record, delimiter);
  if (line.size() != kDelimiterLine.size() + 1) return 0;
  if (!SameLetters(std::string_view(line).substr(0, kDelimiterLine.size()), kDelimiterLine)) {
    return 0;
  }
  return line.back();
}

// The next record before the header, which must be one the reader could read whole.
bool NextBeforeHeader(CsvReader& reader, CsvRecord& record, const std::string& inputName) {
  const bool any = reader.Next(record);
  if (!record.skipped.empty()) {
    throw BatchError(
        ExitCode::DataError, Place(inputName, record.skipped.front()),
        "the header is longer than " + std::to_string(reader.RecordLimit() >> 20) + " MiB");
  }
  if (any && record.unterminatedQuote) {
    // The header would swallow every row: nothing could be computed.
    throw BatchError(ExitCode::DataError, Place(inputName, record.quoteLine),
                     "the header's quoted field that opens here is never closed");
  }
  return any;
}

}  // namespace

bool IsEmptyRecord(const CsvRecord& record) {
  if (record.unterminatedQuote) return false;
  // Any of the delimiters read counts: a ";;" line left in a "," file is no crystal either.
  for (const std::string_view field : record.fields) {
    if (field.find_first_not_of(" \t,;") != std::string_view::npos) return false;
  }
  return true;
}

std::string RecordEcho(const CsvRecord& record, char delimiter) {
  std::string echo;
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    if (i > 0) echo += delimiter;
    echo += record.fields[i];
  }
  return echo;
}

FoundHeader FindHeader(CsvReader& reader, CsvRecord& record, const BatchOptions& options,
                       const std::string& inputName) {
  FoundHeader found;
  reader.SetDelimiter(options.delimiter);
  if (!NextBeforeHeader(reader, record, inputName)) {
    throw BatchError(ExitCode::DataError, inputName, "the input has no header row");
  }
  bool delimiterFixed = options.delimiter != 0;
  if (const char named = DelimiterNamed(record, reader.Delimiter()); named != 0) {
    found.delimiterLine = true;
    if (!delimiterFixed) {
      if (named != ',' && named != ';' && named != '\t') {
        throw BatchError(ExitCode::DataError, Place(inputName, record.line),
                         "'sep=" + std::string(1, named) + "' names the delimiter '" +
                             std::string(1, named) + "', which is none of ',', ';' and tab");
      }
      reader.SetDelimiter(named);
      delimiterFixed = true;
    }
    if (!NextBeforeHeader(reader, record, inputName)) {
      throw BatchError(ExitCode::DataError, inputName, "the input has no header row");
    }
  }

  // Until the header is found each line's own delimiter is looked for: a title line above it
  // ("Batch 7") may hold none.
  const std::uint64_t firstLine = record.line;
  const std::string firstEcho = RecordEcho(record, reader.Delimiter());
  for (;;) {
    if (!IsEmptyRecord(record)) {
      if (ColumnLayout::NamesAFrequency(record.fields, options.columnNames)) {
        found.layout = ColumnLayout::FromHeader(record.fields, options.columnNames,
                                                Place(inputName, record.line),
                                                RecordEcho(record, reader.Delimiter()));
        return found;
      }
      ++found.linesAbove;
    } else {
      ++found.emptyAbove;
    }
    if (found.linesAbove > static_cast<std::uint64_t>(kLinesAboveHeader)) break;
    if (!delimiterFixed) reader.SetDelimiter(0);
    if (!NextBeforeHeader(reader, record, inputName)) break;
  }
  throw BatchError(ExitCode::DataError, Place(inputName, firstLine),
                   MissingColumnsMessage("F1 and F2", true, firstEcho));
}

}  // namespace ldfo::batch
