// The CSV reader on its own: which records a file's bytes make, on which lines, whatever pieces
// the bytes arrive in; the quotes a spreadsheet writes and the ones it leaves; the line ends of
// every system; records too long to hold; UTF-16.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemorySource.h"
#include "batch/CsvReader.h"
#include "batch/ExitCode.h"

namespace ldfo::batch::test {
namespace {

struct Record {
  std::uint64_t line;
  std::vector<std::string> fields;
  std::uint64_t quoteLine = 0;  // the line of an unclosed quote, else 0
  bool operator==(const Record&) const = default;
};

void PrintTo(const Record& r, std::ostream* os) {
  *os << "line " << r.line << " quote " << r.quoteLine << ":";
  for (const std::string& f : r.fields) *os << " [" << f << "]";
}

struct Reading {
  std::vector<Record> records;
  std::vector<std::uint64_t> skipped;
  char delimiter = 0;
};

Reading Read(const std::string& bytes, std::size_t chunk, std::size_t limit) {
  MemorySource source(bytes, chunk);
  CsvReader reader(source, "t.csv", limit);
  Reading reading;
  CsvRecord record;
  for (;;) {
    const bool more = reader.Next(record);
    reading.skipped.insert(reading.skipped.end(), record.skipped.begin(), record.skipped.end());
    if (!more) break;
    Record r{record.line, {}, record.unterminatedQuote ? record.quoteLine : 0};
    for (const std::string_view f : record.fields) r.fields.emplace_back(f);
    reading.records.push_back(std::move(r));
  }
  reading.delimiter = reader.Delimiter();
  return reading;
}

struct ReaderCase {
  const char* name;
  std::string input;
  std::vector<Record> records;
  std::vector<std::uint64_t> skipped = {};
  std::size_t limit = CsvReader::kDefaultRecordLimit;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class Records : public testing::TestWithParam<ReaderCase> {};

// In one read, and byte by byte, and in pieces of 3 and 7: the same records.
TEST_P(Records, AreTheSameInAnyPieces) {
  for (const std::size_t chunk :
       {std::size_t{1} << 30, std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
    const Reading reading = Read(GetParam().input, chunk, GetParam().limit);
    EXPECT_EQ(reading.records, GetParam().records) << "in pieces of " << chunk;
    EXPECT_EQ(reading.skipped, GetParam().skipped) << "in pieces of " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Records,
    testing::Values(
        ReaderCase{"Plain", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        ReaderCase{"QuotedFields",
                   "a,b\n\"x,\"\"y\"\"\",\"2\"\n",
                   {{1, {"a", "b"}}, {2, {"x,\"y\"", "2"}}}},
        // An inch mark, as spreadsheets write it: an ordinary character, the rows after it kept.
        ReaderCase{"QuoteInsideField",
                   "id,F1,note\nQ05,1,5\" crystal\nQ06,2,ok\nQ07,3,4\" blank\n",
                   {{1, {"id", "F1", "note"}},
                    {2, {"Q05", "1", "5\" crystal"}},
                    {3, {"Q06", "2", "ok"}},
                    {4, {"Q07", "3", "4\" blank"}}}},
        ReaderCase{
            "TextAfterClosingQuote", "a,b\n\"x\"y\"z,2\n", {{1, {"a", "b"}}, {2, {"xy\"z", "2"}}}},
        // Line ends of every system, and mixed in one file.
        ReaderCase{
            "CrOnly", "a,b\r1,2\r3,4\r", {{1, {"a", "b"}}, {2, {"1", "2"}}, {3, {"3", "4"}}}},
        ReaderCase{"CrOnlyTrailingDelimiter",
                   "a,b,\r1,2,\r3,4,",
                   {{1, {"a", "b", ""}}, {2, {"1", "2", ""}}, {3, {"3", "4", ""}}}},
        ReaderCase{"MixedLineEnds",
                   "a,b\r\n1,2\r3,4\n5,6\r\n",
                   {{1, {"a", "b"}}, {2, {"1", "2"}}, {3, {"3", "4"}}, {4, {"5", "6"}}}},
        ReaderCase{"BlankLinesOfEveryKind",
                   "\r\n\ra,b\n\n\r\r\n1,2\n",
                   {{3, {"a", "b"}}, {7, {"1", "2"}}}},
        // Line breaks inside quotes are the field's and count as lines: CRLF once.
        ReaderCase{"LineBreaksInQuotes",
                   "a,b\n\"1\r\n2\r3\n4\",x\n5,6\n",
                   {{1, {"a", "b"}}, {2, {"1\r\n2\r3\n4", "x"}}, {6, {"5", "6"}}}},
        // An unclosed quote runs to the end; the line where it opened is named.
        ReaderCase{"UnclosedQuoteInHeader",
                   "id,F1,F2,\"note\n1,2,3\n",
                   {{1, {"id", "F1", "F2", "note\n1,2,3\n"}, 1}}},
        ReaderCase{"UnclosedQuoteOnALaterLine",
                   "a,b\n\"x\ny\",\"z\n1,2\n",
                   {{1, {"a", "b"}}, {2, {"x\ny", "z\n1,2\n"}, 3}}},
        ReaderCase{"ByteOrderMark", "\xEF\xBB\xBF\"a\",b\n", {{1, {"a", "b"}}}},
        ReaderCase{"NoFinalLineEnd", "a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        // Past the limit a record is skipped, its line named, the records after it kept.
        ReaderCase{"TooLongRecordSkipped",
                   "a,b\n" + std::string(100, 'x') + ",1\n1,2\n",
                   {{1, {"a", "b"}}, {3, {"1", "2"}}},
                   {2},
                   64},
        ReaderCase{"TooLongQuotedRecordSkipped",
                   "a,b\n\"" + std::string(50, 'x') + "\n" + std::string(50, 'y') + "\",1\n1,2\n",
                   {{1, {"a", "b"}}, {4, {"1", "2"}}},
                   {2},
                   64},
        ReaderCase{"TooLongUnclosedQuoteToTheEnd",
                   "a,b\n1,2\n\"" + std::string(200, 'x') + "\n",
                   {{1, {"a", "b"}}, {2, {"1", "2"}}},
                   {3},
                   64},
        // The line end is no part of the record's length, CRLF or CR alike.
        ReaderCase{"CrLfRecordAtTheLimitKept",
                   "a,b\r\n" + std::string(64, 'x') + "\r\n1,2\r\n",
                   {{1, {"a", "b"}}, {2, {std::string(64, 'x')}}, {3, {"1", "2"}}},
                   {},
                   64},
        ReaderCase{"AtTheLimitKept",
                   "a,b\n" + std::string(62, 'x') + ",1\n",
                   {{1, {"a", "b"}}, {2, {std::string(62, 'x'), "1"}}},
                   {},
                   64}),
    [](const auto& info) { return std::string(info.param.name); });

struct DelimiterCase {
  const char* name;
  std::string header;
  char delimiter;
};

void PrintTo(const DelimiterCase& c, std::ostream* os) { *os << c.name; }

class Detection : public testing::TestWithParam<DelimiterCase> {};

TEST_P(Detection, TakesTheDelimiterThatSplitsTheHeader) {
  EXPECT_EQ(Read(GetParam().header, 1 << 20, CsvReader::kDefaultRecordLimit).delimiter,
            GetParam().delimiter);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, Detection,
    testing::Values(DelimiterCase{"Comma", "id,F1,F2\n", ','},
                    DelimiterCase{"Semicolon", "id;F1;F2\n", ';'},
                    DelimiterCase{"Tab", "id\tF1\tF2\n", '\t'},
                    // Delimiters inside a quoted name are not counted; an inch mark opens none.
                    DelimiterCase{"QuotedCommas", "\"F1, kHz\";\"F2, kHz\";id\n", ';'},
                    DelimiterCase{"InchMarkOpensNoQuote", "id;size 5\",a,b;F1;F2\n", ';'},
                    DelimiterCase{"CrOnlyHeader", "id;F1;F2\r1,2,3\r", ';'},
                    DelimiterCase{"AfterBlankLines", "\n\r\nid;F1;F2\n", ';'}),
    [](const auto& info) { return std::string(info.param.name); });

struct Utf16Case {
  const char* name;
  std::string bytes;
};

void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

class Utf16 : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16, IsRefusedInWordsThatSaySo) {
  try {
    Read(GetParam().bytes, 1 << 20, CsvReader::kDefaultRecordLimit);
    FAIL() << "read as UTF-8";
  } catch (const BatchError& e) {
    EXPECT_EQ(e.Code(), ExitCode::DataError);
    EXPECT_NE(std::string(e.what()).find("UTF-16"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, Utf16,
                         testing::Values(Utf16Case{"LittleEndianMark", std::string("\xFF\xFE"
                                                                                   "i\0d\0,\0F\0"
                                                                                   "1\0\n\0",
                                                                                   14)},
                                         Utf16Case{"BigEndianMark",
                                                   std::string("\xFE\xFF\0i\0d\0,\0F\0"
                                                               "1\0\n",
                                                               14)},
                                         Utf16Case{"NoMark", std::string("i\0d\0,\0F\0"
                                                                         "1\0,\0F\0"
                                                                         "2\0\n\0",
                                                                         18)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch::test
