// Where the core's UTF-8 meets Windows' UTF-16: the conversions, the result box's line breaks
// and the error box's text.

#include <gtest/gtest.h>

#include "ui/win32/shell/errors/ErrorReport.h"
#include "ui/win32/text/LineBreaks.h"
#include "ui/win32/text/WideText.h"

using namespace ldfo::win32;

namespace {

struct LineBreakCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* expected;
};

// Each CR LF pair counts as one break, and each CR or LF outside such a pair counts as one too. In
// CrCrLf the first CR stands alone and the second belongs to the LF, so two breaks come out, not
// three. LF CR in that order is no pair and gives two as well.
const LineBreakCase kLineBreaks[] = {
    {"CalculatesResult", L"\rLкв =10,1 мГн;\rFo =8861,738 кГц;",
     L"\r\nLкв =10,1 мГн;\r\nFo =8861,738 кГц;"},
    {"CrLfStaysOnePair", L"a\r\nb", L"a\r\nb"},
    {"LoneLf", L"a\nb", L"a\r\nb"},
    {"LfCrIsTwoBreaks", L"a\n\rb", L"a\r\n\r\nb"},
    {"CrCrLf", L"a\r\r\nb", L"a\r\n\r\nb"},
    {"TrailingCr", L"a\r", L"a\r\n"},
    {"OnlyBreaks", L"\n\n\r", L"\r\n\r\n\r\n"},
    {"Empty", L"", L""},
    {"NoBreak", L"Fo =1E7 кГц;", L"Fo =1E7 кГц;"},
};

class LineBreaks : public testing::TestWithParam<LineBreakCase> {};

TEST_P(LineBreaks, BecomeCrLfPairs) {
  const LineBreakCase& c = GetParam();
  EXPECT_EQ(WithCrLfLineBreaks(c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, LineBreaks, testing::ValuesIn(kLineBreaks),
                         [](const testing::TestParamInfo<LineBreakCase>& info) {
                           // The case's name becomes the last part of the test's name, as in
                           // Texts/LineBreaks.BecomeCrLfPairs/LoneLf, so within a table it must be
                           // unique and free of spaces and punctuation.
                           return std::string(info.param.name);
                         });

struct ConversionCase {
  const char* name;
  std::string utf8;
  std::wstring wide;
};

// The third case needs a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D,
// give 0xD83D and its lower ten, 0x200, give 0xDE00.
const ConversionCase kConversions[] = {
    {"Ascii", "8862,729", L"8862,729"},
    {"Cyrillic", "Расчёт Ld и Fo", L"Расчёт Ld и Fo"},
    {"BeyondTheBasicPlane", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
    {"Empty", "", L""},
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GoesBothWaysUnchanged) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
  EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Conversion, testing::ValuesIn(kConversions),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                           return std::string(info.param.name);
                         });

// A field can hold half of a character beyond the basic plane; the core is given U+FFFD, and the
// message that quotes the field shows that in its place.
TEST(Conversion, MakesALoneSurrogateAReplacementCharacter) {
  // The expected literal is split because a hex escape takes every hex digit that follows: written
  // together, the 2 would become part of \xBD.
  EXPECT_EQ(Utf8FromWide(std::wstring(L"1") + wchar_t(0xD800) + L"2"),
            "1\xEF\xBF\xBD"
            "2");
}

TEST(Conversion, MakesBytesThatAreNotUtf8AReplacementCharacter) {
  // The byte 0xFF occurs nowhere in UTF-8. The letter b is a hex digit, so here both literals are
  // split before it.
  EXPECT_EQ(WideFromUtf8("a\xFF"
                         "b"),
            L"a\xFFFD"
            L"b");
}

struct BoxTextCase {
  const char* name;
  std::string message;
  std::wstring text;
};

// The full stop depends on the last character's code. Apostrophe, bracket, space and comma come
// before the full stop (U+002E) and leave the text as it is, as does a full stop itself; the
// slash, U+002F, is the first code past it and gets one. Cyrillic letters lie far beyond. An empty
// message stays empty.
const BoxTextCase kBoxTexts[] = {
    {"ConversionError", "'abc' is not a valid floating point value",
     L"'abc' is not a valid floating point value."},
    {"ZeroDivide", "Floating point division by zero", L"Floating point division by zero."},
    {"EndsInCyrillicLetter", "'Расчёт' is not а", L"'Расчёт' is not а."},
    {"EndsInYo", "ёё", L"ёё."},
    {"EndsInFullStop", "Done.", L"Done."},
    {"EndsInApostrophe", "'x'", L"'x'"},
    {"EndsInBracket", "(x)", L"(x)"},
    {"EndsInSpace", "x ", L"x "},
    {"EndsInComma", "x,", L"x,"},
    {"EndsInSlash", "x/", L"x/."},
    {"Empty", "", L""},
};

class ErrorBoxTexts : public testing::TestWithParam<BoxTextCase> {};

TEST_P(ErrorBoxTexts, AddAFullStopAfterACharacterBeyondIt) {
  const BoxTextCase& c = GetParam();
  EXPECT_EQ(ErrorBoxText(c.message), c.text);
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxTexts, testing::ValuesIn(kBoxTexts),
                         [](const testing::TestParamInfo<BoxTextCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
