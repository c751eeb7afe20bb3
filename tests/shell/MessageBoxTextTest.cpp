// The error box as the text Ctrl+C copies, and a button's caption as the button shows it.

#include <gtest/gtest.h>

#include "ui/qt/shell/errors/MessageBoxText.h"

namespace {

// Checks two conversions of plain strings, without opening a window: joining caption, message and
// buttons into the copied text, and removing mnemonic marks from a button's caption. Each has its
// own table of inputs and expected results, read by one parameterised test. The two are tested
// separately, so the button names in the first table are already written without marks.
struct BoxCase {
  const char* name;
  QString caption;
  QString message;
  QStringList buttons;
  QString copied;
};

class MessageBoxTextTest : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTextTest, RulesBetweenCaptionMessageAndButtons) {
  EXPECT_EQ(ldfo::MessageBoxText(GetParam().caption, GetParam().message, GetParam().buttons),
            GetParam().copied);
}

// Carries its own line break, so the expected texts below add one only after the caption, the
// message and the row of buttons.
const QString kRule = QStringLiteral("---------------------------\n");

// A rule stands before, between and after the three parts. An empty message still takes its line,
// which leaves a blank one between two rules. Buttons share one line with three spaces between
// them and none after the last, as in "OK   Cancel". The single ampersand in "Ld & Fo" is kept,
// because a box caption is not treated as a mnemonic.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTextTest,
    testing::Values(BoxCase{"ZeroDivide",
                            "Ld & Fo",
                            "Floating point division by zero.",
                            {"OK"},
                            kRule + "Ld & Fo\n" + kRule + "Floating point division by zero.\n" +
                                kRule + "OK\n" + kRule},
                    // The message's own line breaks stay as they are.
                    BoxCase{"TwoLines",
                            "Application Error",
                            "Exception EConvertError in module ldfo.\nx.",
                            {"OK"},
                            kRule + "Application Error\n" + kRule +
                                "Exception EConvertError in module ldfo.\nx.\n" + kRule + "OK\n" +
                                kRule},
                    BoxCase{"EmptyMessage",
                            "Ld & Fo",
                            "",
                            {"OK"},
                            kRule + "Ld & Fo\n" + kRule + "\n" + kRule + "OK\n" + kRule},
                    BoxCase{"TwoButtons",
                            "Ld & Fo",
                            "?",
                            {"OK", "Cancel"},
                            kRule + "Ld & Fo\n" + kRule + "?\n" + kRule + "OK   Cancel\n" + kRule}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

struct CaptionCase {
  const char* name;
  QString caption;
  QString shown;
};

class ShownCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(ShownCaptionTest, MnemonicMarksAreNotShown) {
  EXPECT_EQ(ldfo::ShownCaption(GetParam().caption), GetParam().shown);
}

// A doubled ampersand shows as one, and a single one disappears. In "&&&O" the first two give "&"
// and the third marks the O, so "&O" remains; dropping every ampersand would give "O". One at the
// very end, with no letter to mark, disappears as well.
INSTANTIATE_TEST_SUITE_P(Captions, ShownCaptionTest,
                         testing::Values(CaptionCase{"Plain", "OK", "OK"},
                                         CaptionCase{"Mnemonic", "&OK", "OK"},
                                         CaptionCase{"MnemonicInside", "Can&cel", "Cancel"},
                                         CaptionCase{"DoubledAmpersand", "Ld && Fo", "Ld & Fo"},
                                         CaptionCase{"DoubledThenMnemonic", "&&&O", "&O"},
                                         CaptionCase{"TrailingAmpersand", "OK&", "OK"},
                                         CaptionCase{"Cyrillic", "&Отмена", "Отмена"}),
                         [](const testing::TestParamInfo<CaptionCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name must be unique within its table.
                           return info.param.name;
                         });

}  // namespace
