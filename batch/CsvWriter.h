#pragma once
// CSV records written to a file descriptor through one large buffer. A field is quoted only when
// it must be (it holds the delimiter, a quote, CR or LF), its quotes doubled; records end in LF.

#include <string>
#include <string_view>

namespace ldfo::batch {

class CsvWriter {
 public:
  // `name` is the file's name in diagnostics; the descriptor stays the caller's.
  CsvWriter(int fd, std::string name, char delimiter);

  void Field(std::string_view text);
  // Text already in CSV form, put in as it is (a delimiter before it is the caller's).
  void Raw(std::string_view text);
  // The buffer itself, for a caller that renders a whole record in CSV form straight into it
  // (one copy fewer per row); EndRecord ends what it appended.
  std::string& Pending() { return buffer_; }
  void EndRecord();
  // Writes what the buffer holds. Throws BatchError (74) for a write error.
  void Flush();

  char Delimiter() const { return delimiter_; }
  // The field as Field would write it, appended to `out`.
  static void AppendField(std::string& out, std::string_view text, char delimiter);
  // The same written at `out`, which has room for FieldBound(text) bytes; returns its end.
  static char* PutField(char* out, std::string_view text, char delimiter);
  static constexpr std::size_t FieldBound(std::string_view text) { return 2 * text.size() + 2; }

 private:
  void FlushWhenFull() {
    if (buffer_.size() >= kFlushSize) Flush();
  }
  // The buffer is written out past 1 MiB: a few system calls per ten thousand rows.
  static constexpr std::size_t kFlushSize = std::size_t{1} << 20;

  int fd_;
  std::string name_;
  char delimiter_;
  bool firstField_ = true;
  std::string buffer_;
};

}  // namespace ldfo::batch
