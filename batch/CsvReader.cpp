#include "batch/CsvReader.h"

#include <algorithm>
#include <cstring>

#include "batch/Diagnostics.h"
#include "batch/ExitCode.h"

namespace ldfo::batch {

namespace {
// Reads of 1 MiB keep the system calls per row negligible; a record longer than the buffer
// doubles it, up to the record limit and one block more.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Little = "\xFF\xFE";
constexpr std::string_view kUtf16Big = "\xFE\xFF";

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

[[noreturn]] void Utf16(const std::string& name, const std::string& what) {
  throw BatchError(ExitCode::DataError, name,
                   what +
                       ": the file is in UTF-16, and ldfo-batch reads UTF-8; save it as "
                       "\"CSV UTF-8\" or convert it with iconv -f UTF-16 -t UTF-8");
}
}  // namespace

CsvReader::CsvReader(ByteSource& source, std::string name, std::size_t recordLimit)
    : source_(source), name_(std::move(name)), recordLimit_(recordLimit) {
  buffer_.resize(kBlockSize);
}

bool CsvReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) {
    buffer_.resize(std::max(end_ + 1, std::min(buffer_.size() * 2, recordLimit_ + kBlockSize)));
  }
  const std::size_t n = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) {
    eof_ = true;
    return false;
  }
  end_ += n;
  return true;
}

void CsvReader::Start() {
  while (end_ - begin_ < kByteOrderMark.size() && Fill()) {
  }
  const std::string_view head(buffer_.data() + begin_, end_ - begin_);
  if (head.starts_with(kUtf16Little) || head.starts_with(kUtf16Big)) {
    Utf16(name_, "it starts with a UTF-16 byte-order mark");
  }
  if (head.starts_with(kByteOrderMark)) begin_ += kByteOrderMark.size();
  started_ = true;
}

char CsvReader::DetectDelimiter(std::string_view line) {
  // Each candidate splits the line as the reader would with it: a quote opens a quoted stretch
  // only at the start of a field. Which delimiter starts the fields is the question itself, so
  // a quote right after any of the candidates opens one: the cell "a;b;c" of a ","-delimited
  // header then holds its semicolons instead of outvoting the commas, while an inch mark inside
  // a cell still opens none.
  constexpr char kCandidates[] = {',', ';', '\t'};
  const auto isCandidate = [](char c) { return c == ',' || c == ';' || c == '\t'; };
  std::size_t counts[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const char d = kCandidates[k];
    bool fieldStart = true, quoted = false;
    for (const char c : line) {
      if (quoted) {
        if (c == '"') quoted = false;  // a doubled quote closes and reopens: the same count
        continue;
      }
      if (c == '"' && fieldStart) {
        quoted = true;
        fieldStart = false;
        continue;
      }
      fieldStart = isCandidate(c);
      if (c == d) ++counts[k];
    }
  }
  if (counts[2] > counts[0] && counts[2] > counts[1]) return '\t';
  if (counts[1] > counts[0]) return ';';
  return ',';
}

void CsvReader::ResetScan() {
  scanned_ = 0;
  state_ = State::FieldStart;
  lineEnds_ = 0;
  afterCr_ = false;
  quoteLine_ = 0;
  skipping_ = false;
}

std::size_t CsvReader::RecordEnd() {
  const char* const base = buffer_.data() + begin_;
  const std::size_t size = end_ - begin_;
  if (scanned_ == 0 && state_ == State::FieldStart) {
    // The usual line: no quote and no CR before its LF (but the CR of a CRLF).
    if (const void* found = std::memchr(base, '\n', size)) {
      const std::size_t stop = static_cast<std::size_t>(static_cast<const char*>(found) - base);
      const std::size_t body = stop > 0 && base[stop - 1] == '\r' ? stop - 1 : stop;
      if (std::memchr(base, '"', body) == nullptr && std::memchr(base, '\r', body) == nullptr) {
        return begin_ + stop;
      }
    }
  }
  const char delimiter = delimiter_;
  for (; scanned_ < size; ++scanned_) {
    const char c = base[scanned_];
    switch (state_) {
      case State::FieldStart:
        if (c == '"') {
          state_ = State::Quoted;
          quoteLine_ = line_ + lineEnds_;
          afterCr_ = false;
          continue;
        }
        [[fallthrough]];
      case State::Unquoted:
        if (IsLineEnd(c)) return begin_ + scanned_;
        state_ = c == delimiter ? State::FieldStart : State::Unquoted;
        continue;
      case State::Quoted:
        if (c == '"') {
          state_ = State::QuoteInQuoted;
        } else if (c == '\r' || (c == '\n' && !afterCr_)) {
          ++lineEnds_;  // a CRLF inside quotes is one line end
        }
        afterCr_ = c == '\r';
        continue;
      case State::QuoteInQuoted:
        if (c == '"') {
          state_ = State::Quoted;
          afterCr_ = false;
          continue;
        }
        if (IsLineEnd(c)) return begin_ + scanned_;
        state_ = c == delimiter ? State::FieldStart : State::Unquoted;
        continue;
    }
  }
  return eof_ ? end_ : std::string_view::npos;
}

void CsvReader::SplitFields(char* p, char* end, CsvRecord& record) {
  const char delimiter = delimiter_;
  for (;;) {
    char* const start = p;
    if (p != end && *p == '"') {
      // Quotes undone in place: the field's text is never longer than its form in the file.
      char* out = p++;
      while (p != end) {
        if (*p == '"') {
          if (p + 1 != end && p[1] == '"') {
            *out++ = '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        *out++ = *p++;
      }
      // After the closing quote, the rest up to the delimiter as it stands.
      while (p != end && *p != delimiter) *out++ = *p++;
      record.fields.emplace_back(start, static_cast<std::size_t>(out - start));
    } else {
      const void* found = std::memchr(p, delimiter, static_cast<std::size_t>(end - p));
      p = found ? static_cast<char*>(const_cast<void*>(found)) : end;
      record.fields.emplace_back(start, static_cast<std::size_t>(p - start));
    }
    if (p == end) return;
    ++p;  // the delimiter
  }
}

bool CsvReader::Next(CsvRecord& record) {
  record.fields.clear();
  record.skipped.clear();
  record.unterminatedQuote = false;
  record.quoteLine = 0;
  if (!started_) Start();
  for (;;) {
    if (skipLineFeed_) {
      if (begin_ == end_) Fill();
      if (begin_ != end_ && buffer_[begin_] == '\n') ++begin_;
      skipLineFeed_ = false;
    }
    if (delimiter_ == 0) {
      // The header's line decides, once it is in the buffer (or the record limit is).
      auto lineInBuffer = [this] {
        const char* const from = buffer_.data() + begin_;
        const char* const to = buffer_.data() + end_;
        return std::find_if(from, to, IsLineEnd) != to;
      };
      while (!eof_ && end_ - begin_ <= recordLimit_ && !lineInBuffer()) Fill();
      const char* const first = buffer_.data() + begin_;
      // No more of it than the record limit, however much one read brought: the same bytes
      // decide whatever pieces the input comes in.
      const char* const stop =
          std::find_if(first, first + std::min(end_ - begin_, recordLimit_), IsLineEnd);
      if (stop != first)
        delimiter_ = DetectDelimiter({first, static_cast<std::size_t>(stop - first)});
    }

    std::size_t stop;
    while ((stop = RecordEnd()) == std::string_view::npos) {
      if (end_ - begin_ > recordLimit_) {
        // Too long to hold: its bytes are dropped as they are read, the scan goes on.
        skipping_ = true;
        begin_ = end_;
        scanned_ = 0;
      }
      Fill();
    }
    const bool atEnd = stop == end_;
    if (atEnd && begin_ == end_ && !skipping_) return false;  // end of the input

    char* const first = buffer_.data() + begin_;
    char* last = buffer_.data() + stop;
    const std::uint64_t line = line_;
    line_ += 1 + lineEnds_;
    const bool unterminated = atEnd && state_ == State::Quoted;
    const std::uint64_t quoteLine = quoteLine_;
    if (!atEnd) {
      skipLineFeed_ = *last == '\r';
      if (*last == '\n' && last != first && last[-1] == '\r') --last;  // CRLF, quotes aside
    }
    // Measured without its line end, however the record was found to end.
    const bool tooLong = skipping_ || static_cast<std::size_t>(last - first) > recordLimit_;
    begin_ = atEnd ? end_ : stop + 1;
    ResetScan();
    if (tooLong) {
      record.skipped.push_back(line);
      if (atEnd) return false;
      continue;
    }
    if (last == first) {  // a blank line
      ++blankLines_;
      continue;
    }

    // A NUL in the header is the other byte of UTF-16 text without its byte-order mark.
    if (!headerSeen_ && std::memchr(first, '\0', static_cast<std::size_t>(last - first))) {
      Utf16(Place(name_, line), "the header holds NUL bytes");
    }
    headerSeen_ = true;
    record.line = line;
    record.unterminatedQuote = unterminated;
    record.quoteLine = unterminated ? quoteLine : 0;
    SplitFields(first, last, record);
    return true;
  }
}

}  // namespace ldfo::batch
