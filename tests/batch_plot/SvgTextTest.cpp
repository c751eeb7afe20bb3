// Texts, numbers and tick marks as they go into the document.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "batch/plot/LinearAxis.h"
#include "batch/plot/SvgText.h"

namespace ldfo::batch {
namespace {

// The name becomes the test's suffix through the generator at the end of the suite below.
// GoogleTest takes only letters, digits and underscores there, and no two cases of one suite may
// share a name.
struct DecimalCase {
  const char* name;
  double value;
  int decimals;
  const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const DecimalCase& c, std::ostream* os) { *os << c.name; }

class DecimalText : public ::testing::TestWithParam<DecimalCase> {};

// A comma locale must not turn "12.5" into "12,5": SVG numbers take a point.
TEST_P(DecimalText, PointWhateverTheLocale) {
  // A null locale argument only asks for the current setting. The answer may live in storage that
  // the next setlocale overwrites, so it is copied into a string before the locale changes.
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  const std::string restore = saved ? saved : "C";
  std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
  EXPECT_EQ(Decimal(GetParam().value, GetParam().decimals), GetParam().text);
  // The locale belongs to the whole process, so leaving it changed would reach later tests. The
  // check above is an EXPECT, which lets the function go on to this line even after a mismatch.
  std::setlocale(LC_NUMERIC, restore.c_str());
}

// 0.125 is exact in binary, a true tie between 0.12 and 0.13, and goes to the even digit. -1e-12
// rounds to zero at two decimals and must then lose its sign too. Infinity gives a bare "0" even
// though two decimals are asked for.
INSTANTIATE_TEST_SUITE_P(Values, DecimalText,
                         ::testing::Values(DecimalCase{"two_decimals", 12.5, 2, "12.50"},
                                           DecimalCase{"rounds_half_even_binary", 0.125, 2, "0.12"},
                                           DecimalCase{"negative", -50.0, 0, "-50"},
                                           DecimalCase{"negative_zero_is_zero", -0.0, 1, "0.0"},
                                           DecimalCase{"tiny_negative_is_zero", -1e-12, 2, "0.00"},
                                           DecimalCase{"large", 3e6, 0, "3000000"},
                                           DecimalCase{"infinity_is_zero", 1.0 / 0.0, 2, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The domain is low to high, maxTicks goes to Ticks as it stands, and labels lists the expected
// texts in the order the axis returns them.
struct TicksCase {
  const char* name;
  double low, high;
  int maxTicks;
  std::vector<std::string> labels;
};

void PrintTo(const TicksCase& c, std::ostream* os) { *os << c.name; }

class AxisTicks : public ::testing::TestWithParam<TicksCase> {};

// Round values (1, 2, 5 times a power of ten) inside the domain, each with the decimals its step
// needs, and each where the axis maps it.
TEST_P(AxisTicks, RoundValuesInside) {
  const TicksCase& c = GetParam();
  // The domain is mapped onto the positions 100 to 900, which are the bounds checked in the loop.
  const LinearAxis axis(c.low, c.high, 100, 900);
  std::vector<std::string> labels;
  for (const Tick& t : axis.Ticks(c.maxTicks)) {
    labels.push_back(t.label);
    // Ticks may sit exactly on an end of the domain, as 0 and 100 do in round_ends_included, so
    // 1e-9 of slack absorbs rounding in the mapping.
    EXPECT_GE(axis.Map(t.value), 100 - 1e-9);
    EXPECT_LE(axis.Map(t.value), 900 + 1e-9);
  }
  // Comparing the whole list checks the number of ticks and their order along with the texts.
  EXPECT_EQ(labels, c.labels);
}

// In hertz_of_a_batch a step of 20 would give twelve ticks, -80 to 140, where eleven are allowed,
// so the step is 50. In zero_width_large the labels reach 20 to either side of 2e7, so a large
// value opens wider than the one unit used at zero.
INSTANTIATE_TEST_SUITE_P(
    Domains, AxisTicks,
    ::testing::Values(
        TicksCase{"hertz_of_a_batch", -83.2, 141.7, 11, {"-50", "0", "50", "100"}},
        TicksCase{
            "tenths", -0.42, 0.38, 9, {"-0.4", "-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
        TicksCase{"millihenry", 17.93, 18.61, 7, {"18.0", "18.2", "18.4", "18.6"}},
        TicksCase{"round_ends_included", 0, 100, 6, {"0", "20", "40", "60", "80", "100"}},
        // One crystal: a domain of zero width opens to one unit either side.
        TicksCase{"zero_width_at_zero", 0, 0, 5, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        TicksCase{"zero_width_large",
                  2e7,
                  2e7,
                  5,
                  {"19999980", "19999990", "20000000", "20000010", "20000020"}},
        TicksCase{"beyond_a_million_in_powers_of_ten", -3e9, 3e9, 7,
                  {"-3e+09", "-2e+09", "-1e+09", "0", "1e+09", "2e+09", "3e+09"}},
        TicksCase{"megahertz_as_kilohertz",
                  -3120,
                  3120,
                  11,
                  {"-3000", "-2000", "-1000", "0", "1000", "2000", "3000"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EscapeCase {
  const char* name;
  std::string text;
  std::string escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class XmlEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(XmlEscape, Escaped) { EXPECT_EQ(XmlText(GetParam().text), GetParam().escaped); }

// Bytes that are not valid UTF-8 become U+FFFD, one for each byte: c0 af is an overlong form of
// the slash and gives two, while f4 90 80 80 would encode 110000 hex, just past the last code
// point, and gives four. A valid four-byte character passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlEscape,
    ::testing::Values(EscapeCase{"plain", "Q17", "Q17"},
                      EscapeCase{"markup", "<a href='x'>&</a>",
                                 "&lt;a href=&apos;x&apos;&gt;&amp;&lt;/a&gt;"},
                      EscapeCase{"double_quote", "\"", "&quot;"},
                      EscapeCase{"tab_newline_kept", "a\tb\nc\rd", "a\tb\nc\rd"},
                      EscapeCase{"delete_kept", "\x7f", "\x7f"},
                      EscapeCase{"overlong_slash", "\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      EscapeCase{"beyond_10ffff", "\xf4\x90\x80\x80",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      EscapeCase{"four_byte_kept", "\xf0\x9f\x92\x8e", "\xf0\x9f\x92\x8e"},
                      EscapeCase{"lone_continuation", "\x80", "\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit counts characters, not bytes, and the ellipsis comes on top of it: "abcd" at 3 keeps
// three characters and then adds the ellipsis.
struct ShortCase {
  const char* name;
  std::string text;
  std::size_t characters;
  std::string shortened;
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShortenedText : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortenedText, CutAtCharacters) {
  EXPECT_EQ(Shortened(GetParam().text, GetParam().characters), GetParam().shortened);
}

// The Cyrillic word has five characters in ten bytes; a limit of 2 keeps the first four bytes. A
// text that already fits, including the empty one at a limit of 0, gets no ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShortenedText,
    ::testing::Values(ShortCase{"short_enough", "abc", 3, "abc"},
                      ShortCase{"cut", "abcd", 3, "abc\xE2\x80\xA6"},
                      // Two-byte characters are cut between characters, never inside one.
                      ShortCase{"cyrillic", "Кварц", 2, "Кв\xE2\x80\xA6"},
                      ShortCase{"empty", "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch
