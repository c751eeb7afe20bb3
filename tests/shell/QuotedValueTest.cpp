// Where the quoted value stands in an error box's text.

#include <gtest/gtest.h>

#include <QString>

#include "ui/qt/shell/errors/QuotedValue.h"

namespace {

// The span is half-open and counted in UTF-16 units: in the Hebrew case the quotes stand at 0 and
// 8, so 1 to 8 covers the seven units between them.
struct QuotedCase {
  const char* name;
  const char16_t* text;
  qsizetype begin, end;  // equal for no value
};

class QuotedValueTest : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedValueTest, FindsTheValue) {
  const ldfo::TextSpan span = ldfo::QuotedValue(QString::fromUtf16(GetParam().text));
  EXPECT_EQ(span.end - span.begin, GetParam().end - GetParam().begin);
  // An empty span may stand anywhere: EmptyValue's 1, 1 and OtherMessage's 0, 0 both ask only for
  // length zero.
  if (GetParam().begin != GetParam().end) {
    EXPECT_EQ(span.begin, GetParam().begin);
    EXPECT_EQ(span.end, GetParam().end);
  }
}

// Apostrophes has inner quotes at 2 and 39 and the closing one at 40, so stopping at the first
// would give 1 to 2. FatalReport expects no value because its quoted sentence starts on the second
// line.
INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedValueTest,
    testing::Values(
        QuotedCase{"Hebrew", u"'שלום 22' is not a valid floating point value.", 1, 8},
        QuotedCase{"WithoutFullStop", u"'abc' is not a valid floating point value", 1, 4},
        // The value is the field's text, apostrophes and the sentence's own words included.
        QuotedCase{"Apostrophes",
                   u"'a' is not a valid floating point value'' is not a valid "
                   u"floating point value.",
                   1, 40},
        QuotedCase{"EmptyValue", u"'' is not a valid floating point value.", 1, 1},
        QuotedCase{"OtherMessage", u"Floating point division by zero.", 0, 0},
        QuotedCase{"FatalReport",
                   u"Exception EConvertError in module ldfo at 0000ABCD.\n"
                   u"'a' is not a valid floating point value.",
                   0, 0},
        QuotedCase{"TooShort", u"' is not a valid floating point value.", 0, 0}),
    [](const testing::TestParamInfo<QuotedCase>& info) { return info.param.name; });

}  // namespace
