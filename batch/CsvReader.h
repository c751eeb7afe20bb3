#pragma once
// Records of a CSV file (RFC 4180) read from a file descriptor in large blocks, one at a time:
// the input is streamed, never held whole.
//
// Fields may be quoted; a quoted field holds delimiters, doubled quotes and line breaks. Records
// end with LF or CRLF. A UTF-8 byte-order mark at the very start is skipped, and so is every
// blank line (nothing, or a lone CR, between two line breaks). A quote inside an unquoted field
// opens a quoted stretch there, as most readers do with such (invalid) input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ldfo::batch {

struct CsvRecord {
  std::vector<std::string_view> fields;  // valid until the next call of Next
  std::uint64_t line = 0;                // the line on which the record starts, from 1
  bool unterminatedQuote = false;        // the input ended inside a quoted field
};

class CsvReader {
 public:
  // `name` is the file's name in diagnostics; the descriptor stays the caller's.
  CsvReader(int fd, std::string name);

  // 0 until set or detected: the delimiter is then detected from the first record (the header)
  // as the one of ",", ";" and tab that occurs most often outside quotes there ("," on a tie
  // with it or when none occurs, then ";").
  void SetDelimiter(char delimiter) { delimiter_ = delimiter; }
  char Delimiter() const { return delimiter_; }

  // The next record that is not blank; false at the end of the input. Throws BatchError (74)
  // for a read error.
  bool Next(CsvRecord& record);

 private:
  bool Fill();  // reads more; false at the end of the input
  // The end of the record starting at begin_ (the index of its LF, or end_ at the end of the
  // input), or npos when more input is needed to know it.
  std::size_t RecordEnd();
  void SplitFields(char* begin, char* end, CsvRecord& record);
  static char DetectDelimiter(std::string_view header);

  int fd_;
  std::string name_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;       // the next record's first byte
  std::size_t end_ = 0;         // one past the last byte read
  std::size_t scanned_ = 0;     // bytes from begin_ already looked at by RecordEnd
  std::size_t quoteCount_ = 0;  // quotes among them
  bool eof_ = false;
  bool started_ = false;  // the byte-order mark has been looked for
  std::uint64_t line_ = 1;
  char delimiter_ = 0;
};

}  // namespace ldfo::batch
