// The error box with texts short and long: it fits on the screen, shows the text complete and
// lets it be selected and copied.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "ui/qt/shell/errors/ErrorBox.h"
#include "ui/qt/shell/errors/ErrorText.h"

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

TEST_P(ErrorBoxCopyTest, AClickIntoTheTextThenSelectAllAndCopyGiveTheText) {
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), GetParam().text, nullptr);
  Show(box);
  QGuiApplication::clipboard()->clear();
  // Tab never leaves OK; a click gives the text the focus, and Ctrl+A and Ctrl+C copy it.
  QTest::mouseClick(box.TextView()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_EQ(QApplication::focusWidget(), box.TextView());
  QTest::keyClick(box.TextView(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box.TextView(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text() == GetParam().text)
      << "copied " << QGuiApplication::clipboard()->text().size() << " of "
      << GetParam().text.size() << " characters";
  // From the text, Tab goes back to OK.
  QTest::keyClick(box.TextView(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), box.OkButton());
}

TEST_P(ErrorBoxCopyTest, ThePartSelectedIsThePartCopied) {
  const QString& text = GetParam().text;
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), text, nullptr);
  Show(box);
  ldfo::ErrorText* view = box.TextView();
  // The caret one character in, then Shift+Down twice selects two lines on from there.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_EQ(QApplication::focusWidget(), view);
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

// Ctrl+C where nothing is selected copies the whole box, as a message box copies itself: from
// OK, where the focus stands when the box opens, and from the text once a click has put the
// focus there.
TEST_P(ErrorBoxCopyTest, CtrlCWithNothingSelectedCopiesTheWholeBox) {
  const QString& text = GetParam().text;
  const QString whole = QStringLiteral(
                            "---------------------------\nLd & Fo\n"
                            "---------------------------\n") +
                        text +
                        QStringLiteral(
                            "\n---------------------------\nOK\n"
                            "---------------------------\n");
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), text, nullptr);
  Show(box);
  ASSERT_EQ(QApplication::focusWidget(), box.OkButton());
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(box.OkButton(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text() == whole)
      << "from OK, copied " << QGuiApplication::clipboard()->text().left(200).toStdString();
  EXPECT_TRUE(box.isVisible());

  QTest::mouseClick(box.TextView()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  ASSERT_EQ(QApplication::focusWidget(), box.TextView());
  ASSERT_FALSE(box.TextView()->textCursor().hasSelection());
  QGuiApplication::clipboard()->clear();
  // Ctrl+Insert is the other Copy key.
  QTest::keyClick(box.TextView(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text() == whole) << "from the text view";

  // With a part selected, that part, wherever the focus has gone since.
  QTest::keyClick(box.TextView(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(box.TextView(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(box.TextView(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), box.OkButton());
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(box.OkButton(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), text.left(2));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxCopyTest,
    testing::Values(CopyCase{"Short", QStringLiteral("'abc' is not a valid floating point value.")},
                    CopyCase{"LineBreaks", QStringLiteral("first\r\nsecond\rthird\nfourth")},
                    CopyCase{"FieldOfMegabytes", FieldError(4 << 20, u'7')},
                    CopyCase{"WordsOfMegabytes", FieldError(1 << 20, u'x') + Words(100000)}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

}  // namespace

namespace {

struct FocusKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class ErrorBoxFocusKeyTest : public testing::TestWithParam<FocusKeyCase> {};

// OK is the one thing to do in the box: the keys that move the focus leave it there.
TEST_P(ErrorBoxFocusKeyTest, StaysOnOk) {
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), FieldError(10, u'x'), nullptr);
  Show(box);
  ASSERT_EQ(QApplication::focusWidget(), box.OkButton());
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(QApplication::focusWidget(), box.OkButton()) << "after " << i + 1 << " presses";
  }
  EXPECT_TRUE(box.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ErrorBoxFocusKeyTest,
    testing::Values(FocusKeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier},
                    // Shift+Tab as the X server reports it, and as a synthesised key may come.
                    FocusKeyCase{"ShiftBacktab", Qt::Key_Backtab, Qt::ShiftModifier},
                    FocusKeyCase{"ShiftTab", Qt::Key_Tab, Qt::ShiftModifier}),
    [](const testing::TestParamInfo<FocusKeyCase>& info) { return info.param.name; });

// A style that gives the standard buttons of a dialog their icons, as desktop themes do.
class IconButtonsStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

// The OK button shows its caption alone, whatever the style gives standard buttons.
TEST(ErrorBoxButton, OkShowsItsCaptionOnly) {
  const QString styleName = QApplication::style()->name();
  QApplication::setStyle(new IconButtonsStyle(QStyleFactory::create(styleName)));
  {
    ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), QStringLiteral("x"), nullptr);
    Show(box);
    EXPECT_TRUE(box.OkButton()->icon().isNull());
    EXPECT_EQ(box.OkButton()->text(), QStringLiteral("OK"));
  }
  QApplication::setStyle(QStyleFactory::create(styleName));
}

// A window manager that minimizes the box anyway gets it back at once, still open.
TEST(ErrorBoxWindow, ComesBackWhenMinimized) {
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), QStringLiteral("x"), nullptr);
  Show(box);
  box.windowHandle()->setWindowState(Qt::WindowMinimized);
  QCoreApplication::processEvents();
  EXPECT_FALSE(box.isMinimized());
  EXPECT_TRUE(box.isVisible());
}

}  // namespace

namespace {

struct ReadAloudCase {
  const char* name;
  QString text;
};

class ErrorBoxReadAloudTest : public testing::TestWithParam<ReadAloudCase> {};

// A screen reader reads the message itself, whatever cuts the view makes to show it, and the
// positions it asks for and sets are positions in the message.
TEST_P(ErrorBoxReadAloudTest, TheAccessibleTextIsTheMessage) {
  const QString& text = GetParam().text;
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), text, nullptr);
  Show(box);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.TextView());
  ASSERT_NE(accessible, nullptr);
  QAccessibleTextInterface* read = accessible->textInterface();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->characterCount(), text.size());
  EXPECT_TRUE(read->text(0, -1) == text)
      << "read " << read->text(0, -1).size() << " of " << text.size() << " characters";
  EXPECT_TRUE(read->text(0, read->characterCount()) == text);
  EXPECT_TRUE(accessible->state().readOnly);
  EXPECT_TRUE(accessible->state().multiLine);

  // Across the first cut of the view, forwards and backwards.
  for (const auto& [from, to] : {std::pair{4090, 4110}, std::pair{4110, 4000}}) {
    read->setSelection(0, from, to);
    int start = -1, end = -1;
    read->selection(0, &start, &end);
    EXPECT_EQ(start, std::min(from, to));
    EXPECT_EQ(end, std::max(from, to));
    EXPECT_EQ(read->cursorPosition(), to);
    EXPECT_EQ(box.TextView()->SelectedText(), text.mid(start, end - start));
  }
  read->setCursorPosition(9000);
  EXPECT_EQ(read->cursorPosition(), 9000);
  EXPECT_EQ(read->selectionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxReadAloudTest,
    testing::Values(
        ReadAloudCase{"FieldOfTenThousand", FieldError(10000, u'9')},
        ReadAloudCase{"WordsOverSeveralBlocks", Words(2000)},
        ReadAloudCase{"LinesWithCrLf", QStringLiteral("0123456789abcdef\r\n").repeated(800)},
        // Characters the view shows as U+FFFD are read as they are.
        ReadAloudCase{"ViewMarkers", QStringLiteral("a\uFDD0b\uFDD1c\uFFFC").repeated(2000)}),
    [](const testing::TestParamInfo<ReadAloudCase>& info) { return info.param.name; });

struct EndQuestionCase {
  const char* name;
  QString text;
  QAccessible::TextBoundaryType boundary;
};

class ErrorBoxEndQuestionTest : public testing::TestWithParam<EndQuestionCase> {};

// A screen reader asking for the word or the sentence at the caret after the message's last
// character gets an answer: nothing is there (Qt's own rule would search past the end for ever).
// Just before the end the answer is Qt's own.
TEST_P(ErrorBoxEndQuestionTest, IsAnsweredEmptyAtTheEnd) {
  const EndQuestionCase& c = GetParam();
  ldfo::ErrorBox box(QStringLiteral("Ld & Fo"), c.text, nullptr);
  Show(box);
  QAccessibleTextInterface* read =
      QAccessible::queryAccessibleInterface(box.TextView())->textInterface();
  ASSERT_NE(read, nullptr);
  const int end = read->characterCount();
  int start = -1, stop = -1;
  EXPECT_EQ(read->textAtOffset(end, c.boundary, &start, &stop), QString());
  EXPECT_EQ(std::pair(start, stop), std::pair(end, end));
  const QString last = read->textAtOffset(end - 1, c.boundary, &start, &stop);
  EXPECT_FALSE(last.isEmpty());
  EXPECT_EQ(stop, end);
  EXPECT_EQ(last, c.text.mid(start, stop - start));
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ErrorBoxEndQuestionTest,
    testing::Values(
        EndQuestionCase{"SentenceAfterFullStop", QStringLiteral("Division by zero."),
                        QAccessible::SentenceBoundary},
        EndQuestionCase{"WordAfterFullStop", QStringLiteral("Division by zero."),
                        QAccessible::WordBoundary},
        EndQuestionCase{"WordAfterLetter", QStringLiteral("'abc' is not a valid value"),
                        QAccessible::WordBoundary},
        EndQuestionCase{"SentenceAfterDigit", QStringLiteral("F1 = 8862,729"),
                        QAccessible::SentenceBoundary}),
    [](const testing::TestParamInfo<EndQuestionCase>& info) { return info.param.name; });

}  // namespace
