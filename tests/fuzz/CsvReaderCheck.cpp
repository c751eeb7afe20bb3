/*
 * Reads the same bytes twice through the batch's CSV reader, once in large reads and once in small
 * ones, and requires equal results. If the reader refused nothing, the records are written out
 * with the batch's field writer and read a third time. Each pass is captured as a Reading that
 * owns its data, so passes can be compared after their readers are gone.
 */
#include "CsvReaderCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "batch/ByteSource.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/ExitCode.h"

namespace ldfo::fuzz {

namespace {

using batch::BatchError;
using batch::CsvReader;
using batch::CsvRecord;

class Pieces final : public batch::ByteSource {
 public:
  Pieces(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::size_t Read(char* out, std::size_t size) override {
    // A 10-byte input with pieces of 4 comes out as 4, 4, 2 and then 0, given a large enough
    // buffer; the 0 marks the end.
    const std::size_t n = std::min({size, piece_, bytes_.size()});
    if (n > 0) std::memcpy(out, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  // The part not yet handed out. It is only a view, so the caller's bytes must outlive the source.
  std::string_view bytes_;
  std::size_t piece_;
};

// Owned copies of what the reader reports. The defaulted comparison covers every member, so a
// member added here is compared too.
struct Record {
  std::vector<std::string> fields;
  std::uint64_t line, quoteLine;
  bool unterminated;
  std::vector<std::uint64_t> skippedBefore;
  bool operator==(const Record&) const = default;
};

struct Reading {
  std::vector<Record> records;
  // Taken from the last Next, the one that returns false, since no later record could carry these.
  std::vector<std::uint64_t> skippedAtEnd;
  std::optional<std::string> refusal;  // the BatchError's message
  char delimiter = 0;
  bool operator==(const Reading&) const = default;
};

Reading Read(std::string_view bytes, std::size_t piece, char delimiter, std::size_t limit) {
  Pieces source(bytes, piece);
  CsvReader reader(source, "fuzz.csv", limit);
  reader.SetDelimiter(delimiter);
  Reading reading;
  CsvRecord record;
  // Records read before a refusal are kept, so two refused passes must also agree on them.
  try {
    for (;;) {
      const bool more = reader.Next(record);
      if (!more) {
        reading.skippedAtEnd = record.skipped;
        break;
      }
      Record r{{}, record.line, record.quoteLine, record.unterminatedQuote, record.skipped};
      for (const std::string_view f : record.fields) r.fields.emplace_back(f);
      reading.records.push_back(std::move(r));
    }
  } catch (const BatchError& e) {
    reading.refusal = e.what();
  }
  reading.delimiter = reader.Delimiter();
  return reading;
}

// Meant for two readings already known to differ: the last line is reached by elimination, once
// refusal, delimiter and records have proved equal.
std::string Describe(const Reading& a, const Reading& b) {
  if (a.refusal != b.refusal) return "one refused and the other not, or in other words";
  if (a.delimiter != b.delimiter) return "different delimiters";
  if (a.records.size() != b.records.size()) {
    return std::to_string(a.records.size()) + " records against " +
           std::to_string(b.records.size());
  }
  for (std::size_t i = 0; i < a.records.size(); ++i) {
    if (!(a.records[i] == b.records[i])) return "record " + std::to_string(i) + " differs";
  }
  return "the skipped records at the end differ";
}

}  // namespace

std::string CheckCsvReader(std::string_view bytes) {
  if (bytes.size() < 2) return "";
  const std::size_t piece = 1 + static_cast<unsigned char>(bytes[0]) % 16;
  const unsigned char choice = static_cast<unsigned char>(bytes[1]);
  constexpr char kDelimiters[] = {0, ',', ';', '\t'};
  const char delimiter = kDelimiters[choice & 3];
  // For example choice = 0x2D: the low bits give ",", bit 2 asks for a small limit, and the upper
  // five bits hold 5, so the limit is 64 + 40 = 104. The small limits run from 64 to 312.
  const std::size_t limit = choice & 4 ? 64 + (choice >> 3) * 8 : CsvReader::kDefaultRecordLimit;
  bytes.remove_prefix(2);

  // The added 1 keeps the piece size above 0 for an empty file.
  const Reading whole = Read(bytes, bytes.size() + 1, delimiter, limit);
  const Reading small = Read(bytes, piece, delimiter, limit);
  if (!(whole == small)) {
    return "in pieces of " + std::to_string(piece) + ": " + Describe(whole, small);
  }
  // Both passes gave the same refusal by now, and a refused input has nothing further to check.
  if (whole.refusal) return "";

  // Written back with the reader's delimiter and read again: the same fields. A first line of
  // the program's own keeps what only the start of a file may hold (a byte-order mark) out of
  // the way; a record of one empty field is a blank line, which no writer can tell from none.
  const char written = whole.delimiter;
  std::string text = "h\n";
  // Points into whole.records, which must not change from here on.
  std::vector<const Record*> kept;
  for (const Record& r : whole.records) {
    if (r.fields.size() == 1 && r.fields[0].empty()) continue;
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
      if (i > 0) text += written;
      batch::CsvWriter::AppendField(text, r.fields[i], written);
    }
    text += '\n';
    kept.push_back(&r);
  }
  // Quoting can make a record longer than it was, so the default limit is used instead of the
  // chosen one, which might skip it.
  const Reading again = Read(text, piece, written, CsvReader::kDefaultRecordLimit);
  if (again.refusal) return "the written records are refused: " + *again.refusal;
  if (again.records.size() != kept.size() + 1) {
    return std::to_string(kept.size()) + " records written, " +
           std::to_string(again.records.size() - 1) + " read back";
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // Only fields are compared, since line numbers shift with the added first line and the dropped
    // blanks. That first line is also why the index is i + 1.
    if (again.records[i + 1].fields != kept[i]->fields) {
      return "record " + std::to_string(i) + " reads back otherwise";
    }
  }
  return "";
}

}  // namespace ldfo::fuzz
