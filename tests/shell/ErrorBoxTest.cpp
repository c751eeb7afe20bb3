// The error box with texts short and long: it fits on the screen, shows the text complete and
// lets it be selected and copied.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/shell/errors/ErrorBox.h"
#include "ui/shell/errors/ErrorText.h"

namespace {

QRect ScreenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Shows a box and waits until it is on the screen.
void Show(ldfo::ErrorBox& box) {
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
}

struct LengthCase {
  const char* name;
  QString text;
  bool scrolls;  // longer than half the screen holds
};

QString FieldError(qsizetype fieldLength, QChar fill) {
  return QStringLiteral("'") + QString(fieldLength, fill) +
         QStringLiteral("' is not a valid floating point value.");
}

QString Words(int count) { return QStringLiteral("crystal ").repeated(count); }

class ErrorBoxLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(ErrorBoxLengthTest, FitsTheScreenAndHoldsTheWholeText) {
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), GetParam().text, nullptr);
  Show(box);
  EXPECT_TRUE(ScreenArea().contains(box.frameGeometry()))
      << "box " << box.frameGeometry().width() << "x" << box.frameGeometry().height();
  EXPECT_EQ(box.Text(), GetParam().text);
  EXPECT_EQ(box.TextView()->Text(), GetParam().text);
  // Every character can be reached: what the view can scroll to shows the text to its end.
  QScrollBar* bar = box.TextView()->verticalScrollBar();
  EXPECT_EQ(bar->isVisible(), GetParam().scrolls);
  EXPECT_EQ(bar->maximum() > 0, GetParam().scrolls);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ErrorBoxLengthTest,
    testing::Values(LengthCase{"Short", QStringLiteral("Floating point division by zero."), false},
                    LengthCase{"TwoLines",
                               QStringLiteral("Exception EConvertError in module ldfo at "
                                              "0001A2B3.\n'x' is not a valid floating point "
                                              "value."),
                               false},
                    LengthCase{"AFewWrappedLines", Words(40), false},
                    LengthCase{"ManyLines", Words(4000), true},
                    LengthCase{"FieldOfTenThousand", FieldError(10000, u'9'), true},
                    // Four megabytes typed or pasted into a field, one line without a space.
                    LengthCase{"FieldOfMegabytes", FieldError(4 << 20, u'7'), true},
                    LengthCase{"LinesOfMegabytes",
                               QStringLiteral("line of text\n").repeated(300000), true}),
    [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

struct LineCase {
  const char* name;
  QString text;
};

class ErrorBoxShortTextTest : public testing::TestWithParam<LineCase> {};

// A text that fits is shown like a message box's: each of its lines on one line of the box,
// not wrapped by a margin the measure forgot.
TEST_P(ErrorBoxShortTextTest, KeepsEachLineOnOneLine) {
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), GetParam().text, nullptr);
  Show(box);
  for (QTextBlock block = box.TextView()->document()->begin(); block.isValid();
       block = block.next())
    EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
  EXPECT_LE(box.TextView()->width(), ScreenArea().width() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxShortTextTest,
    testing::Values(
        LineCase{"Convert", QStringLiteral("'abc' is not a valid floating point value.")},
        LineCase{"ZeroDivide", QStringLiteral("Floating point division by zero.")},
        LineCase{"Fatal", QStringLiteral("Exception EConvertError in module ldfo at 0001A2B3.\n"
                                         "'x' is not a valid floating point value.")},
        LineCase{"Cyrillic", QStringLiteral("'Расчёт' is not a valid floating point value.")},
        LineCase{"OneCharacter", QStringLiteral("x")}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

struct CopyCase {
  const char* name;
  QString text;
};

class ErrorBoxCopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(ErrorBoxCopyTest, SelectAllAndCopyGivesTheTextByKeyboard) {
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), GetParam().text, nullptr);
  Show(box);
  QGuiApplication::clipboard()->clear();
  // From the OK button, Tab reaches the text; Ctrl+A and Ctrl+C copy it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), box.TextView());
  QTest::keyClick(box.TextView(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box.TextView(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text() == GetParam().text)
      << "copied " << QGuiApplication::clipboard()->text().size() << " of "
      << GetParam().text.size() << " characters";
}

TEST_P(ErrorBoxCopyTest, ThePartSelectedIsThePartCopied) {
  const QString& text = GetParam().text;
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), text, nullptr);
  Show(box);
  ldfo::ErrorText* view = box.TextView();
  // The caret one character in, then Shift+End selects to the end of the first line shown.
  view->setFocus(Qt::TabFocusReason);
  QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  QGuiApplication::clipboard()->clear();
  view->copy();
  const QString copied = QGuiApplication::clipboard()->text();
  ASSERT_FALSE(copied.isEmpty());
  EXPECT_EQ(copied, view->SelectedText());
  EXPECT_TRUE(text.mid(1, copied.size()) == copied);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxCopyTest,
    testing::Values(CopyCase{"Short", QStringLiteral("'abc' is not a valid floating point value.")},
                    CopyCase{"LineBreaks", QStringLiteral("first\r\nsecond\rthird\nfourth")},
                    CopyCase{"FieldOfMegabytes", FieldError(4 << 20, u'7')},
                    CopyCase{"WordsOfMegabytes", FieldError(1 << 20, u'x') + Words(100000)}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

}  // namespace
