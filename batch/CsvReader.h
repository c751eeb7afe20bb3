#pragma once
// Records of a CSV file (RFC 4180) read from a source of bytes in large blocks, one at a time:
// the input is streamed, never held whole.
//
// A field that starts with a quote is quoted: it holds delimiters, doubled quotes and line
// breaks, and what follows its closing quote up to the delimiter is kept as it stands. A quote
// anywhere else is an ordinary character, as spreadsheets read an inch mark (5" crystal). A line
// ends with LF, CRLF or a lone CR, however the lines of one file end. A UTF-8 byte-order mark at
// the very start is skipped, and so is every blank line (nothing between two line ends).
//
// One record holds at most a bounded number of bytes: past it, the record is skipped without
// being held (its line is reported in CsvRecord::skipped), so that memory stays bounded
// whatever the input, /dev/zero included.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/ByteSource.h"

namespace ldfo::batch {

struct CsvRecord {
  std::vector<std::string_view> fields;  // valid until the next call of Next
  std::uint64_t line = 0;                // the line on which the record starts, from 1
  bool unterminatedQuote = false;        // the input ended inside a quoted field
  std::uint64_t quoteLine = 0;           // then the line on which that field's quote opened
  // The lines of the records skipped as too long since the previous record, in order.
  std::vector<std::uint64_t> skipped;
};

class CsvReader {
 public:
  // 64 MiB: a million-row file's worth of text in one record, far beyond any crystal's row,
  // yet little enough to hold on any machine that runs the batch.
  static constexpr std::size_t kDefaultRecordLimit = std::size_t{64} << 20;

  // `name` is the file's name in diagnostics; the source stays the caller's.
  CsvReader(ByteSource& source, std::string name, std::size_t recordLimit = kDefaultRecordLimit);

  // 0 until set or detected: the delimiter is then detected from the first line (the header)
  // as the one of ",", ";" and tab that separates most fields there ("," on a tie with it or
  // when none occurs, then ";").
  void SetDelimiter(char delimiter) { delimiter_ = delimiter; }
  char Delimiter() const { return delimiter_; }
  std::size_t RecordLimit() const { return recordLimit_; }

  // The next record that is not blank; false at the end of the input (record.skipped may still
  // name records skipped before it). Throws BatchError (74) for a read error, and (65) for a
  // file in UTF-16, which this reader does not read.
  bool Next(CsvRecord& record);
  // The blank lines skipped so far.
  std::uint64_t BlankLines() const { return blankLines_; }

 private:
  enum class State : unsigned char {
    FieldStart,     // nothing of the field read yet
    Unquoted,       // in a field that did not start with a quote, or after a closing quote
    Quoted,         // inside the quotes
    QuoteInQuoted,  // a quote inside the quotes: doubled, or the closing one
  };

  bool Fill();   // reads more; false at the end of the input
  void Start();  // the byte-order marks and the delimiter, before the first record
  // The end of the record starting at begin_ (the index of the line end that ends it, or end_
  // at the end of the input), or npos when more input is needed to know it.
  std::size_t RecordEnd();
  void ResetScan();
  void SplitFields(char* begin, char* end, CsvRecord& record);
  static char DetectDelimiter(std::string_view line);

  ByteSource& source_;
  std::string name_;
  std::size_t recordLimit_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the next record's first byte
  std::size_t end_ = 0;    // one past the last byte read
  bool eof_ = false;
  bool started_ = false;
  bool headerSeen_ = false;
  bool skipLineFeed_ = false;  // the last record ended with a CR: an LF right after it is its own
  std::uint64_t line_ = 1;
  std::uint64_t blankLines_ = 0;
  char delimiter_ = 0;

  // RecordEnd's progress through the record starting at begin_, kept across reads.
  std::size_t scanned_ = 0;  // bytes from begin_ already looked at
  State state_ = State::FieldStart;
  std::uint64_t lineEnds_ = 0;  // line ends inside quotes so far
  bool afterCr_ = false;        // the last byte looked at was a CR inside quotes
  std::uint64_t quoteLine_ = 0;
  bool skipping_ = false;  // the record passed the limit and its bytes are being dropped
};

}  // namespace ldfo::batch
