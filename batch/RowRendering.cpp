#include "batch/RowRendering.h"

#include "batch/CsvWriter.h"

namespace ldfo::batch {

void AppendHeader(std::string& out, const std::vector<std::string_view>& header, bool held,
                  char delimiter) {
  bool first = true;
  auto field = [&](std::string_view text) {
    if (!first) out += delimiter;
    first = false;
    CsvWriter::AppendField(out, text, delimiter);
  };
  for (const std::string_view name : header) field(name);
  for (const char* name : kResultColumns) field(name);
  if (held) {
    for (const char* name : kHeldColumns) field(name);
  }
}

void AppendRow(std::string& out, const CsvRecord& record, const ColumnLayout& layout,
               const RowOutcome& outcome, char delimiter) {
  // A row longer than the header has failed (its error says so) and is cut to the header's
  // columns, so that the results stay under their names.
  for (std::size_t i = 0; i < layout.width; ++i) {
    if (i > 0) out += delimiter;
    if (i < record.fields.size()) CsvWriter::AppendField(out, record.fields[i], delimiter);
  }
  for (const std::string* text : {&outcome.ld, &outcome.fo, &outcome.cq, &outcome.error}) {
    out += delimiter;
    CsvWriter::AppendField(out, *text, delimiter);
  }
}

}  // namespace ldfo::batch
