#include "batch/RowRendering.h"

#include <algorithm>
#include <iterator>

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
               const RowOutcome& outcome, char delimiter, bool withWarning) {
  // A row longer than the header has failed (its error says so) and is cut to the header's
  // columns, so that the results stay under their names.
  const std::size_t fields = std::min(layout.width, record.fields.size());
  const std::string* const results[] = {&outcome.ld, &outcome.fo, &outcome.cq, &outcome.error,
                                        &outcome.warning};
  const std::size_t resultCount = std::size(results) - (withWarning ? 0 : 1);
  // Room for the longest the row can be, made once, and written through a pointer: no capacity
  // check per character or field.
  std::size_t bound = layout.width + resultCount;
  for (std::size_t i = 0; i < fields; ++i) bound += CsvWriter::FieldBound(record.fields[i]);
  for (std::size_t r = 0; r < resultCount; ++r) bound += CsvWriter::FieldBound(*results[r]);
  const std::size_t start = out.size();
  out.resize(start + bound);
  char* p = out.data() + start;
  for (std::size_t i = 0; i < layout.width; ++i) {
    if (i > 0) *p++ = delimiter;
    if (i < fields) p = CsvWriter::PutField(p, record.fields[i], delimiter);
  }
  for (std::size_t r = 0; r < resultCount; ++r) {
    *p++ = delimiter;
    p = CsvWriter::PutField(p, *results[r], delimiter);
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace ldfo::batch
