// The error box's full-stop rule on UTF-8 messages, as ldfo-batch's error column applies it.

#include <gtest/gtest.h>

#include <string>

#include "calc/ErrorBoxText.h"

namespace ldfo {
namespace {

// The message goes in as it is, and shown is the same text with or without the added full stop.
struct FullStopCase {
  const char* name;
  std::string message;
  std::string shown;
};

// Keeps failure output to the case's name instead of the contents of the struct.
void PrintTo(const FullStopCase& c, std::ostream* os) { *os << c.name; }

class ErrorBoxTextRule : public testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorBoxTextRule, AddsAFullStopAfterCharactersAboveIt) {
  std::string text = "kept:";  // appended to, never replaced
  AppendErrorBoxText(text, GetParam().message);
  EXPECT_EQ(text, "kept:" + GetParam().shown);
  // The predicate must agree with the appended text: it is true exactly for the cases whose shown
  // text differs from the message.
  EXPECT_EQ(ErrorBoxAddsFullStop(GetParam().message), GetParam().shown != GetParam().message);
}

// The last character is compared with the full stop by code. The slash, 2F hex, comes right after
// the full stop, 2E, and gets one; the dash, 2D, comes right before it and does not. The question
// mark lies above and the exclamation mark below. An invalid byte counts as above, and an empty
// message stays empty.
INSTANTIATE_TEST_SUITE_P(
    LastCharacters, ErrorBoxTextRule,
    testing::Values(
        FullStopCase{"Letter", "'abc' is not a valid floating point value",
                     "'abc' is not a valid floating point value."},
        FullStopCase{"Digit", "ends in 5", "ends in 5."}, FullStopCase{"Question", "why?", "why?."},
        FullStopCase{"SlashRightAfterFullStop", "slash/", "slash/."},
        FullStopCase{"Cyrillic", "Ошибка", "Ошибка."},
        FullStopCase{"BeyondTheBasicPlane", "\xF0\x9D\x9F\x98", "\xF0\x9D\x9F\x98."},
        FullStopCase{"InvalidUtf8Byte", "cell \xFF", "cell \xFF."},
        FullStopCase{"FullStop", "done.", "done."}, FullStopCase{"Bang", "stop!", "stop!"},
        FullStopCase{"Parenthesis", "(note)", "(note)"},
        FullStopCase{"Apostrophe", "'quoted'", "'quoted'"},
        FullStopCase{"Space", "trailing ", "trailing "}, FullStopCase{"Comma", "comma,", "comma,"},
        FullStopCase{"Dash", "dash-", "dash-"},
        FullStopCase{"LineBreak", "two\nlines\n", "two\nlines\n"}, FullStopCase{"Empty", "", ""},
        // A message quoting a 10 MB cell: only its last character is looked at.
        FullStopCase{"TenMegabytes", std::string(10 << 20, 'x'), std::string(10 << 20, 'x') + "."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo
