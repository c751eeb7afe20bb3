/*
 * Turns a fuzz input into a whole batch run and judges it by the files it leaves. The leading
 * bytes become the options and the remaining bytes become the input file; the run then writes its
 * outputs next to it. The same input is read a second time here, with the batch's own header
 * search and reader, and that reading is what the rows file is compared with. All runs share one
 * directory and its fixed file names, so calls must not overlap, and old outputs have to be gone
 * before each run.
 */
#include "BatchRunCheck.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "XmlCheck.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "batch/CsvReader.h"
#include "batch/ExitCode.h"
#include "batch/HeaderSearch.h"
#include "batch/RowRendering.h"
#include "batch/platform/FileSource.h"
#include "calc/float/FloatUnit.h"

namespace ldfo::fuzz {

namespace {

namespace fs = std::filesystem;
using batch::BatchError;
using batch::BatchOptions;
using batch::ExitCode;

using Records = std::vector<std::vector<std::string>>;

// The run's files, in a directory of this process's own, made once.
struct Files {
  fs::path dir, input, rows, sets, picture;
  Files() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and dir
    // may be taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "ldfo-fuzz-batch-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    input = dir / "in.csv";
    rows = dir / "rows.csv";
    sets = dir / "sets.csv";
    picture = dir / "spread.svg";
  }
  ~Files() {
    // With the error_code overload a failed removal does not throw out of the destructor. After
    // std::abort static destructors do not run, so the directory then stays behind.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The options from the first bytes:
//   byte 0: bits 0-1 what is asked (rows only; matching; the picture; matching, sets and
//           picture), bits 2-3 the output delimiter (the input's, ",", ";", tab), bits 4-5 the
//           output decimal (the input's, ".", ","), bit 6 the input decimal given (bit 7: ","
//           or ".");
//   byte 1: bits 0-1 the input delimiter (detected, ",", ";", tab), bits 2-4 the set size
//           (2 to 9), bits 5-7 the tolerance from a table, 0 Hz to 1 MHz;
//   byte 2: the digits: the default, the window's, or L,F from 2 to 18.
BatchOptions Options(std::string_view& bytes, const Files& files) {
  // Bytes that have run out count as 0, so even an empty input gives a complete set of options.
  // The bytes taken are removed from the caller's view, which is left with the file's content
  // alone.
  const auto take = [&]() -> unsigned {
    if (bytes.empty()) return 0;
    const auto b = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    return b;
  };
  // The three initialisers run from left to right, which ties a, b and c to bytes 0, 1 and 2.
  const unsigned a = take(), b = take(), c = take();
  constexpr char kDelimiters[] = {0, ',', ';', '\t'};
  // The fourth entry repeats 0 so that the two-bit index stays inside the table.
  constexpr char32_t kDecimals[] = {0, U'.', U',', 0};
  constexpr double kTolerances[] = {0, 0.5, 1, 10, 30, 100, 1000, 1e6};
  BatchOptions o;
  o.input = files.input.string();
  o.output = files.rows.string();
  o.quiet = true;
  // For example b = 0x6C: bits 2-4 hold 3, giving sets of 5, and the top three bits hold 3, giving
  // 10 Hz. As b is at most 255, b >> 5 cannot pass the table's last index, 7.
  if (a & 1) {
    o.setSize = 2 + static_cast<int>((b >> 2) & 7);
    o.toleranceHz = kTolerances[b >> 5];
  }
  if (a & 2) o.plot = files.picture.string();
  // The sets file is asked for only together with bit 0, so setsOut never comes without a set
  // size.
  if ((a & 3) == 3) o.setsOut = files.sets.string();
  o.outputDelimiter = kDelimiters[(a >> 2) & 3];
  o.outputDecimal = kDecimals[(a >> 4) & 3];
  if (a & 0x40) o.decimal = a & 0x80 ? U',' : U'.';
  o.delimiter = kDelimiters[b & 3];
  if (c == 1) {
    o.ldDigits = 4;
    o.foDigits = 7;
  } else if (c > 1) {
    // For example c = 20: 20 % 17 = 3 gives 5 digits for ldDigits, and 20 / 17 = 1 gives 3 for
    // foDigits.
    o.ldDigits = 2 + static_cast<int>(c % 17);
    o.foDigits = 2 + static_cast<int>((c / 17) % 17);
  }
  return o;
}

// RFC 4180 as the batch writes it: LF between records, quotes doubled.
Records ParseOutput(const std::string& text, char delimiter) {
  // A record is stored only at its LF, so text after the last LF is dropped and shows up as a
  // wrong row count.
  Records records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      // A doubled quote inside quotes is one quote character, and the extra ++i steps over its
      // second half: "a""b" becomes a"b.
      if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == delimiter) {
      record.push_back(std::move(field));
      // A moved-from string has an unspecified value, so it is cleared before the next field is
      // collected.
      field.clear();
    } else if (ch == '\n') {
      record.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(record));
      record.clear();
    } else {
      field += ch;
    }
  }
  return records;
}

// The input as the program reads it: the header and the records below it that are crystals.
struct Expected {
  std::vector<std::string> header;
  // Records keep the number of fields they were read with, which may be fewer than the header has.
  Records records;
  char delimiter = 0;
};

// Any BatchError, from the header search or from a later record, gives nullopt. The caller expects
// that exactly when the run itself stopped.
std::optional<Expected> ReadInput(const Files& files, const BatchOptions& options) {
  const int fd = ::open(files.input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  batch::platform::FileSource source(fd, "in.csv");
  batch::CsvReader reader(source, "in.csv");
  reader.SetDelimiter(options.delimiter);
  batch::CsvRecord record;
  Expected expected;
  try {
    batch::FindHeader(reader, record, options, "in.csv");
    for (const std::string_view f : record.fields) expected.header.emplace_back(f);
    expected.delimiter = reader.Delimiter();
    while (reader.Next(record)) {
      // Empty records get no output row, so leaving them out here keeps row r lined up with
      // records[r - 1].
      if (batch::IsEmptyRecord(record)) continue;
      expected.records.emplace_back(record.fields.begin(), record.fields.end());
    }
  } catch (const BatchError&) {
    ::close(fd);
    return std::nullopt;
  }
  ::close(fd);
  return expected;
}

// Standard error of the process, quiet while the run diagnoses every row.
class QuietStandardError {
 public:
  // The duplicate keeps the real standard error open while descriptor 2 points to /dev/null. The
  // destructor puts it back, also when the run throws, so a later report is visible.
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  ~QuietStandardError() {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

}  // namespace

std::string CheckBatchRun(std::string_view bytes) {
  static const Files files;
  // Options must come before the file is written, because it strips its own bytes from the view.
  BatchOptions options = Options(bytes, files);
  {
    // The enclosing block closes the stream, so that everything is flushed before the run opens
    // the file.
    std::ofstream in(files.input, std::ios::binary | std::ios::trunc);
    in.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // An output left by an earlier input would otherwise pass for one of this run. Removing a file
  // that does not exist is no error.
  for (const fs::path& p : {files.rows, files.sets, files.picture}) fs::remove(p);

  // Stays empty when a BatchError stops the run. Other exceptions are not caught here and leave
  // the function.
  std::optional<ExitCode> code;
  std::string stopped;
  {
    const QuietStandardError quiet;
    ResetFloatUnit();
    try {
      code = batch::RunBatch(options);
    } catch (const BatchError& e) {
      stopped = e.what();
    }
  }
  const bool haveRows = fs::exists(files.rows), haveSets = fs::exists(files.sets),
             havePicture = fs::exists(files.picture);
  const std::optional<Expected> expected = ReadInput(files, options);
  if (!code) {
    if (haveRows || haveSets || havePicture)
      return "the run stopped (" + stopped + ") but left an output";
    if (expected) return "the run stopped (" + stopped + ") on an input whose header reads";
    return "";
  }
  if (!expected) return "the run completed on an input whose header does not read";
  if (!haveRows) return "no rows file";
  if (haveSets != (options.setsOut && options.setSize)) return "the sets file is missing or extra";
  if (havePicture != options.plot.has_value()) return "the picture is missing or extra";

  const char delimiter =
      options.outputDelimiter != 0 ? options.outputDelimiter : expected->delimiter;
  const Records rows = ParseOutput(ReadWhole(files.rows), delimiter);
  if (rows.size() != expected->records.size() + 1) {
    return std::to_string(expected->records.size()) + " records in, " +
           std::to_string(rows.size()) + " rows out with the header";
  }
  // These views point into expected, which lives until the function returns.
  std::vector<std::string_view> header(expected->header.begin(), expected->header.end());
  const batch::OutputColumns columns =
      batch::OutputColumns::FromHeader(header, options.HoldsBatch());
  const std::size_t width = header.size() + columns.appended.size();
  // Where the error column is: in place of the input's own, or among the appended ones.
  constexpr std::int8_t kError = 3;
  // An index into inPlace is an input column number, while appended columns follow the header's.
  // With 5 input columns and kError second among the appended ones, the error column is 5 + 1 = 6.
  std::size_t errorColumn = 0;
  const auto inPlace = std::find(columns.inPlace.begin(), columns.inPlace.end(), kError);
  if (inPlace != columns.inPlace.end()) {
    errorColumn = static_cast<std::size_t>(inPlace - columns.inPlace.begin());
  } else {
    errorColumn =
        header.size() + static_cast<std::size_t>(
                            std::find(columns.appended.begin(), columns.appended.end(), kError) -
                            columns.appended.begin());
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    // The width is checked first because the indexing of row below relies on it.
    if (row.size() != width) {
      return "row " + std::to_string(r) + " has " + std::to_string(row.size()) +
             " cells where the header has " + std::to_string(width);
    }
    const std::vector<std::string>& in = r == 0 ? expected->header : expected->records[r - 1];
    for (std::size_t j = 0; j < header.size(); ++j) {
      // Replaced columns are exempt only below the header; their names in row 0 must still match.
      if (r > 0 && columns.Replaces(j)) continue;
      // Cells missing from a short record are expected to be written as empty ones.
      const std::string& cell = j < in.size() ? in[j] : std::string();
      if (row[j] != cell)
        return "row " + std::to_string(r) + " cell " + std::to_string(j) + " changed";
    }
    // This goes one way only: another exit code is not checked against the error cells.
    if (r > 0 && *code == ExitCode::Ok && !row[errorColumn].empty()) {
      return "exit 0 with an error in row " + std::to_string(r);
    }
  }
  if (options.plot) {
    if (std::string problem = XmlProblem(ReadWhole(files.picture)); !problem.empty()) {
      return "the picture is not well-formed: " + problem;
    }
  }
  return "";
}

}  // namespace ldfo::fuzz
