#include "batch/CsvWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/ExitCode.h"

namespace ldfo::batch {

CsvWriter::CsvWriter(int fd, std::string name, char delimiter)
    : fd_(fd), name_(std::move(name)), delimiter_(delimiter) {
  buffer_.reserve(kFlushSize + (kFlushSize >> 2));
}

void CsvWriter::AppendField(std::string& out, std::string_view text, char delimiter) {
  bool quote = false;
  for (const char c : text) {
    if (c == delimiter || c == '"' || c == '\n' || c == '\r') {
      quote = true;
      break;
    }
  }
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void CsvWriter::Field(std::string_view text) {
  if (!firstField_) buffer_ += delimiter_;
  firstField_ = false;
  AppendField(buffer_, text, delimiter_);
}

void CsvWriter::Raw(std::string_view text) {
  firstField_ = false;
  buffer_ += text;
}

void CsvWriter::EndRecord() {
  buffer_ += '\n';
  firstField_ = true;
  FlushWhenFull();
}

void CsvWriter::Flush() {
  const char* p = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw BatchError(ExitCode::IoError, name_, std::strerror(errno));
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

}  // namespace ldfo::batch
