/*
 * Gathers records in one buffer and writes it to the descriptor in large pieces. Field puts the
 * delimiter before each field but a record's first, EndRecord closes the record and flushes once
 * the buffer has reached the flush size, and the caller's last Flush writes what remains below it.
 */
#include "batch/CsvWriter.h"

#include <cstring>

#include "batch/platform/Writing.h"

namespace ldfo::batch {

CsvWriter::CsvWriter(int fd, std::string name, char delimiter)
    : fd_(fd), name_(std::move(name)), delimiter_(delimiter) {
  // The size is checked at the end of a record, so the buffer runs past the threshold; the extra
  // quarter takes that overrun without a reallocation.
  buffer_.reserve(kFlushSize + (kFlushSize >> 2));
}

char* CsvWriter::PutField(char* out, std::string_view text, char delimiter) {
  // Looked at without a branch per character: the fields are short and almost never quoted.
  bool quote = false;
  for (const char c : text) quote |= (c == delimiter) | (c == '"') | (c == '\n') | (c == '\r');
  if (!quote) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }
  *out++ = '"';
  for (const char c : text) {
    if (c == '"') *out++ = '"';
    *out++ = c;
  }
  *out++ = '"';
  return out;
}

void CsvWriter::AppendField(std::string& out, std::string_view text, char delimiter) {
  const std::size_t start = out.size();
  // Room for the worst case first, then cut to what was written: a"b has 3 bytes and a bound of 8,
  // and takes 6 as "a""b".
  out.resize(start + FieldBound(text));
  out.resize(static_cast<std::size_t>(PutField(out.data() + start, text, delimiter) - out.data()));
}

void CsvWriter::Field(std::string_view text) {
  if (!firstField_) buffer_ += delimiter_;
  firstField_ = false;
  AppendField(buffer_, text, delimiter_);
}

void CsvWriter::Raw(std::string_view text) {
  // Marks the record as begun, so that a Field after the raw text puts a delimiter first.
  firstField_ = false;
  buffer_ += text;
}

void CsvWriter::EndRecord() {
  buffer_ += '\n';
  firstField_ = true;
  FlushWhenFull();
}

void CsvWriter::Flush() {
  platform::WriteAll(fd_, buffer_, name_);
  buffer_.clear();
}

}  // namespace ldfo::batch
