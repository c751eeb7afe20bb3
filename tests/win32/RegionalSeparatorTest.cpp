// The decimal separator from Windows' regional settings.

#include <gtest/gtest.h>
#include <windows.h>

#include "calc/text/DecimalSeparator.h"
#include "ui/win32/shell/RegionalSeparator.h"

using namespace ldfo;
using namespace ldfo::win32;

namespace {

// Checks how the decimal separator gets from Windows into the core's global setting. The first
// group passes made-up GetLocaleInfoW results to SeparatorFromLocaleAnswer; the second switches
// the thread's locale and lets the real calls read it. Both first store '#', which no row expects,
// so a value left from before cannot pass for a fresh one. Separator and thread locale outlive a
// test, so the fixtures' destructors put them back.
struct AnswerCase {
  const char* name;
  int written;
  wchar_t buffer[2];
  char32_t separator;  // as the core holds it afterwards
};

// The count includes the terminating null: a one-character symbol gives 2, an empty one 1 and a
// failed call 0. The count decides before the buffer does: with 0 written, the comma left in the
// buffer is ignored and the result is a full stop.
const AnswerCase kAnswers[] = {
    {"Comma", 2, {L',', 0}, U','},
    {"FullStop", 2, {L'.', 0}, U'.'},
    {"ArabicDecimalSeparator", 2, {L'\x066B', 0}, U'\x066B'},
    // A symbol of two characters does not fit the buffer: the call fails and writes nothing.
    {"FailedCall", 0, {0, 0}, U'.'},
    {"FailedCallLeavingAPartialSymbol", 0, {L',', L'-'}, U'.'},
    // An empty symbol, and half of a character, are no separator.
    {"EmptySymbol", 1, {0, 0}, U'.'},
    {"LoneSurrogate", 2, {static_cast<wchar_t>(0xD83D), 0}, U'.'},
};

class LocaleAnswer : public testing::TestWithParam<AnswerCase> {
 protected:
  ~LocaleAnswer() override { SetDecimalSeparator(U'.'); }
};

TEST_P(LocaleAnswer, GivesTheCoreOneCharacterOrAFullStop) {
  const AnswerCase& c = GetParam();
  SetDecimalSeparator(U'#');
  SetDecimalSeparator(SeparatorFromLocaleAnswer(c.written, c.buffer));
  EXPECT_EQ(DecimalSeparator(), c.separator);
}

INSTANTIATE_TEST_SUITE_P(Answers, LocaleAnswer, testing::ValuesIn(kAnswers),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                           return std::string(info.param.name);
                         });

struct LocaleCase {
  const char* name;
  LANGID language;
  char32_t separator;
};

const LocaleCase kLocales[] = {
    {"Russian", MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), U','},
    {"German", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), U','},
    {"EnglishUnitedStates", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), U'.'},
};

class ThreadLocale : public testing::TestWithParam<LocaleCase> {
 protected:
  // Saves the locale before the test body changes it; the destructor restores it even when an
  // ASSERT ends the body early.
  ThreadLocale() : saved_(GetThreadLocale()) {}
  ~ThreadLocale() override {
    SetThreadLocale(saved_);
    SetDecimalSeparator(U'.');
  }

 private:
  LCID saved_;
};

TEST_P(ThreadLocale, IsWhereTheSymbolIsRead) {
  const LocaleCase& c = GetParam();
  ASSERT_TRUE(SetThreadLocale(MAKELCID(c.language, SORT_DEFAULT)));
  SetDecimalSeparator(U'#');
  ReadRegionalSeparator();
  EXPECT_EQ(DecimalSeparator(), c.separator);
}

// After a change of settings the thread's own locale no longer counts: the user's does.
TEST_P(ThreadLocale, GivesWayToTheUsersAfterAChange) {
  const LocaleCase& c = GetParam();
  wchar_t user[2] = {};
  // The expected symbol is read from the machine's own user settings, so the test holds under any
  // regional setup whose symbol fits the buffer; if the call fails, a full stop is expected.
  const int written = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, user, 2);
  ASSERT_TRUE(SetThreadLocale(MAKELCID(c.language, SORT_DEFAULT)));
  SetDecimalSeparator(U'#');
  RereadRegionalSeparator();
  // The reread also moves the thread to the user's locale, so the language set above must be gone.
  EXPECT_EQ(GetThreadLocale(), GetUserDefaultLCID());
  EXPECT_EQ(DecimalSeparator(), written > 0 ? static_cast<char32_t>(user[0]) : U'.');
}

INSTANTIATE_TEST_SUITE_P(Locales, ThreadLocale, testing::ValuesIn(kLocales),
                         [](const testing::TestParamInfo<LocaleCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
