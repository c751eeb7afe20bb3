// The files of the tests: scratch directories, files read and written whole, the program's
// output read back. The same on every system.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "BatchProgram.h"

namespace ldfo::batch::test {

namespace fs = std::filesystem;

// u8string() gives UTF-8 whatever the system's narrow encoding; its char8_t units are copied one
// by one because the string types do not convert.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

ScratchDirectory::ScratchDirectory() {
  // A name nobody has taken: create_directory says whether it made the directory itself.
  static std::mt19937_64 random{std::random_device{}()};
  for (int i = 0; i < 100; ++i) {
    fs::path path = fs::temp_directory_path() / ("ldfo-batch-test-" + std::to_string(random()));
    // False means the name already exists, so the loop draws another; other failures throw.
    if (fs::create_directory(path)) {
      path_ = std::move(path);
      return;
    }
  }
  throw std::runtime_error("no scratch directory");
}

ScratchDirectory::~ScratchDirectory() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDirectory::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(Utf8(entry.path().filename()));
  // directory_iterator promises no order, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps "\r\n" as two bytes on Windows too. A file that cannot be opened reads as
  // "".
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

// Text that starts with no number gives 0, and anything after the number is ignored.
double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// One pass with a quoted state: a,"x ""y""" becomes the fields a and x "y". A '\r' outside quotes
// stays in its field, and an empty line becomes a record of one empty field.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text, char delimiter) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      // Inside quotes, delimiters and line breaks are plain data.
      continue;
    }
    if (c == '"') {
      quoted = true;
      // Set even for "", so a last line holding just an empty quoted cell still counts.
      any = true;
    } else if (c == delimiter) {
      record.push_back(field);
      field.clear();
      any = true;
    } else if (c == '\n') {
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  // A last record without '\n' is kept; text ending in '\n' gains no extra one.
  if (any) {
    record.push_back(field);
    records.push_back(record);
  }
  return records;
}

}  // namespace ldfo::batch::test
