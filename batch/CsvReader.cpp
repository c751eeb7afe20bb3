#include "batch/CsvReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "batch/ExitCode.h"

namespace ldfo::batch {

namespace {
// Reads of 1 MiB keep the system calls per row negligible; a record longer than the buffer
// doubles it.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

CsvReader::CsvReader(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  buffer_.resize(kBlockSize);
}

bool CsvReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    if (errno != EINTR) throw BatchError(ExitCode::IoError, name_, std::strerror(errno));
  }
}

std::size_t CsvReader::RecordEnd() {
  // A line break ends the record when the quotes before it are even in number: a doubled quote
  // counts twice and leaves the parity alone.
  const char* const base = buffer_.data() + begin_;
  const std::size_t size = end_ - begin_;
  while (scanned_ < size) {
    const void* found = std::memchr(base + scanned_, '\n', size - scanned_);
    const std::size_t stop =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - base) : size;
    quoteCount_ += static_cast<std::size_t>(std::count(base + scanned_, base + stop, '"'));
    if (found == nullptr) {
      scanned_ = size;
      break;
    }
    scanned_ = stop + 1;
    if (quoteCount_ % 2 == 0) return begin_ + stop;
  }
  return eof_ ? end_ : std::string_view::npos;
}

char CsvReader::DetectDelimiter(std::string_view header) {
  std::size_t counts[3] = {0, 0, 0};  // ",", ";", tab
  bool quoted = false;
  for (const char c : header) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ',') ++counts[0];
    if (c == ';') ++counts[1];
    if (c == '\t') ++counts[2];
  }
  if (counts[2] > counts[0] && counts[2] > counts[1]) return '\t';
  if (counts[1] > counts[0]) return ';';
  return ',';
}

void CsvReader::SplitFields(char* p, char* end, CsvRecord& record) {
  const char delimiter = delimiter_;
  for (;;) {
    char* const start = p;
    // Unquoted stretch up to a delimiter, a quote or the end: the field as it stands.
    while (p != end && *p != delimiter && *p != '"') ++p;
    if (p == end || *p == delimiter) {
      record.fields.emplace_back(start, static_cast<std::size_t>(p - start));
    } else {
      // Quotes: undone in place, the field's text never longer than its form in the file.
      char* out = p;
      bool quoted = false;
      while (p != end && (quoted || *p != delimiter)) {
        if (*p == '"') {
          if (quoted && p + 1 != end && p[1] == '"') {
            *out++ = '"';
            p += 2;
            continue;
          }
          quoted = !quoted;
          ++p;
          continue;
        }
        *out++ = *p++;
      }
      if (quoted) record.unterminatedQuote = true;
      record.fields.emplace_back(start, static_cast<std::size_t>(out - start));
    }
    if (p == end) return;
    ++p;  // the delimiter
  }
}

bool CsvReader::Next(CsvRecord& record) {
  record.fields.clear();
  record.unterminatedQuote = false;
  if (!started_) {
    while (end_ - begin_ < kByteOrderMark.size() && Fill()) {
    }
    if (std::string_view(buffer_.data() + begin_, end_ - begin_).starts_with(kByteOrderMark)) {
      begin_ += kByteOrderMark.size();
    }
    started_ = true;
  }
  for (;;) {
    std::size_t stop;
    while ((stop = RecordEnd()) == std::string_view::npos) {
      Fill();
    }
    if (stop == begin_ && begin_ == end_) return false;  // end of the input

    char* const first = buffer_.data() + begin_;
    char* last = buffer_.data() + stop;
    const std::uint64_t line = line_;
    line_ += 1 + static_cast<std::uint64_t>(std::count(first, last, '\n'));
    begin_ = stop == end_ ? end_ : stop + 1;
    scanned_ = 0;
    quoteCount_ = 0;
    if (last != first && last[-1] == '\r') --last;
    if (last == first) continue;  // a blank line

    if (delimiter_ == 0)
      delimiter_ = DetectDelimiter({first, static_cast<std::size_t>(last - first)});
    record.line = line;
    SplitFields(first, last, record);
    return true;
  }
}

}  // namespace ldfo::batch
