/*
 * Renders the header and data rows of the output as delimited text, appended to a caller's string.
 * FromHeader first decides, per result, whether it overwrites an input column or goes after the
 * last one; AppendHeader and AppendRow then both follow that one plan, which keeps names and cells
 * aligned. With a held batch, AppendRow leaves the late cells empty and reports their positions
 * for filling in afterwards.
 */
#include "batch/RowRendering.h"

#include <algorithm>

#include "batch/ColumnNames.h"
#include "batch/CsvWriter.h"
#include "batch/HeaderName.h"

namespace ldfo::batch {

namespace {

const char* ColumnName(std::size_t k) {
  return k < kResultCount ? kResultColumns[k] : kHeldColumns[k - kResultCount];
}

}  // namespace

OutputColumns OutputColumns::FromHeader(const std::vector<std::string_view>& header, bool held) {
  OutputColumns columns;
  columns.held = held;
  columns.inPlace.assign(header.size(), kInput);
  const std::size_t count = kResultCount + (held ? kHeldCount : 0);
  for (std::size_t k = 0; k < count; ++k) {
    const auto found = std::find_if(header.begin(), header.end(), [&](std::string_view name) {
      return SameLetters(TrimmedCell(name), ColumnName(k));
    });
    const auto index = static_cast<std::size_t>(found - header.begin());
    // For a header of id, Fo_kHz without held, inPlace becomes {-1, 1} and appended {0, 2, 3, 4}.
    if (found == header.end() || columns.inPlace[index] != kInput) {
      columns.appended.push_back(static_cast<std::int8_t>(k));
    } else {
      columns.inPlace[index] = static_cast<std::int8_t>(k);
    }
  }
  return columns;
}

// Held, results 4, 5 and 6 map to 0, 1 and 2; the rest are written at once.
int OutputColumns::LateIndex(std::size_t result) const {
  if (!held) return -1;
  if (result == kWarningResult) return 0;
  return result >= kResultCount ? 1 + static_cast<int>(result - kResultCount) : -1;
}

void AppendHeader(std::string& out, const std::vector<std::string_view>& header,
                  const OutputColumns& columns, char delimiter) {
  bool first = true;
  auto field = [&](std::string_view text) {
    if (!first) out += delimiter;
    first = false;
    CsvWriter::AppendField(out, text, delimiter);
  };
  for (const std::string_view name : header) field(name);
  for (const std::int8_t k : columns.appended) field(ColumnName(static_cast<std::size_t>(k)));
}

void AppendRow(std::string& out, const CsvRecord& record, const ColumnLayout& layout,
               const OutputColumns& columns, const RowOutcome& outcome, char delimiter,
               std::size_t* lateAt) {
  // A row longer than the header has failed (its error says so) and is cut to the header's
  // columns, so that the results stay under their names.
  const std::size_t fields = std::min(layout.width, record.fields.size());
  const std::string* const results[kResultCount] = {&outcome.ld, &outcome.fo, &outcome.cq,
                                                    &outcome.error, &outcome.warning};
  // Room for the longest the row can be, made once, and written through a pointer: no capacity
  // check per character or field.
  std::size_t bound = layout.width + kResultCount + kHeldCount;
  // Each result lands in one place only, in a column or appended, so counting every text once is
  // enough. Cells that a result replaces are counted too, which only adds slack.
  for (std::size_t i = 0; i < fields; ++i) bound += CsvWriter::FieldBound(record.fields[i]);
  for (const std::string* text : results) bound += CsvWriter::FieldBound(*text);
  const std::size_t start = out.size();
  out.resize(start + bound);
  char* p = out.data() + start;
  auto result = [&](std::int8_t k) {
    const auto r = static_cast<std::size_t>(k);
    if (const int late = columns.LateIndex(r); late >= 0) {
      // An offset from the start of `out`, not of the row. Offsets need not ascend: an input's own
      // "set" column can precede an appended warning.
      if (lateAt != nullptr) lateAt[late] = static_cast<std::size_t>(p - out.data());
    } else if (r < kResultCount) {
      p = CsvWriter::PutField(p, *results[r], delimiter);
    }
  };
  // Indexes inPlace up to layout.width, so the columns must come from a header at least that wide.
  // Past the end of a short row only the delimiter is written.
  for (std::size_t i = 0; i < layout.width; ++i) {
    if (i > 0) *p++ = delimiter;
    if (columns.inPlace[i] != OutputColumns::kInput) {
      result(columns.inPlace[i]);
    } else if (i < fields) {
      p = CsvWriter::PutField(p, record.fields[i], delimiter);
    }
  }
  for (const std::int8_t k : columns.appended) {
    *p++ = delimiter;
    result(k);
  }
  // Drops the unused part of the bound.
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace ldfo::batch
