// ReportError as the user meets it: one box per error, what the box says, how it goes away, and
// what it leaves behind.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <stdexcept>

#include "BoxWatcher.h"
#include "calc/Errors.h"
#include "calc/float/FloatFlags.h"
#include "calc/float/FloatUnit.h"
#include "ui/qt/shell/errors/ErrorBox.h"
#include "ui/qt/shell/errors/ErrorReport.h"
#include "ui/qt/shell/errors/ErrorText.h"

namespace {

struct ReportCase {
  const char* name;
  std::exception_ptr error;
  const char16_t* text;  // nullptr: no box at all
};

template <class E>
std::exception_ptr Make(const char* message) {
  return std::make_exception_ptr(E(message));
}

class ReportErrorTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportErrorTest, ShowsOneBoxWithTheMessageOrNoneForAnAbort) {
  BoxWatcher watcher;
  ldfo::ReportError(GetParam().error);
  if (GetParam().text == nullptr) {
    EXPECT_TRUE(watcher.Boxes().empty());
    return;
  }
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  const BoxWatcher::Seen& box = watcher.Boxes().front();
  EXPECT_EQ(box.caption, QStringLiteral("Ld & Fo"));
  EXPECT_EQ(box.text, QString::fromUtf16(GetParam().text));
  EXPECT_EQ(box.modality, Qt::ApplicationModal);
  EXPECT_EQ(box.visibleBoxes, 1);
}

struct NotAStandardError {};

INSTANTIATE_TEST_SUITE_P(
    Errors, ReportErrorTest,
    testing::Values(
        ReportCase{"Convert",
                   Make<ldfo::EConvertError>("'abc' is not a valid floating point value"),
                   u"'abc' is not a valid floating point value."},
        ReportCase{"ZeroDivide", Make<ldfo::EZeroDivide>("Floating point division by zero"),
                   u"Floating point division by zero."},
        ReportCase{"InvalidOp", Make<ldfo::EInvalidOp>("Invalid floating point operation"),
                   u"Invalid floating point operation."},
        ReportCase{"Overflow", Make<ldfo::EOverflow>("Floating point overflow"),
                   u"Floating point overflow."},
        ReportCase{"EndsWithFullStop", Make<ldfo::Exception>("Already ended."), u"Already ended."},
        // Rich text is not read as such: the tags are shown as they are.
        ReportCase{"Markup", Make<ldfo::EConvertError>("'<b>1</b>' is not"), u"'<b>1</b>' is not."},
        ReportCase{"Standard", Make<std::runtime_error>("disk full!"), u"disk full!"},
        ReportCase{"NotStandard", std::make_exception_ptr(NotAStandardError{}),
                   u"(anonymous namespace)::NotAStandardError."},
        ReportCase{"Abort", Make<ldfo::EAbort>("Operation aborted"), nullptr}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

TEST(ErrorBoxLook, StopIconOneOkButtonCaptionAsIs) {
  BoxWatcher watcher;
  bool looked = false;
  watcher.OnShown([&looked](ldfo::ErrorBox& box) {
    looked = true;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Ld & Fo"));
    const QList<QAbstractButton*> buttons = box.findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front(), box.OkButton());
    const auto* row = box.findChild<QDialogButtonBox*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->standardButtons(), QDialogButtonBox::Ok);
    // The stop icon, not the warning or the information icon.
    const QPixmap shown = box.IconLabel()->pixmap();
    ASSERT_FALSE(shown.isNull());
    const QPixmap stop =
        box.style()
            ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
            .pixmap(shown.size() / shown.devicePixelRatio(), shown.devicePixelRatio());
    EXPECT_EQ(shown.toImage(), stop.toImage());
    const QPixmap warning =
        box.style()
            ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &box)
            .pixmap(shown.size() / shown.devicePixelRatio(), shown.devicePixelRatio());
    EXPECT_NE(shown.toImage(), warning.toImage());
    // The OK button has the focus, so that Enter dismisses the box at once.
    EXPECT_EQ(box.focusWidget(), box.OkButton());
  });
  ldfo::ReportError(Make<ldfo::EConvertError>("'abc' is not a valid floating point value"));
  EXPECT_TRUE(looked);
}

struct DismissCase {
  const char* name;
  BoxWatcher::Action action;
};

// The key goes where the box has its focus, as the keyboard's would.
void PressKey(ldfo::ErrorBox& box, Qt::Key key) {
  QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box, key);
}

class DismissTest : public testing::TestWithParam<DismissCase> {};

TEST_P(DismissTest, EndsTheBoxAndReturns) {
  BoxWatcher watcher;
  watcher.Dismiss(GetParam().action);
  ldfo::ReportError(Make<ldfo::EZeroDivide>("Floating point division by zero"));
  EXPECT_EQ(watcher.Boxes().size(), 1u);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<ldfo::ErrorBox*>(w) != nullptr && w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DismissTest,
    testing::Values(
        DismissCase{"OkButton", &BoxWatcher::ClickOk},
        DismissCase{"Return", [](ldfo::ErrorBox& box) { PressKey(box, Qt::Key_Return); }},
        DismissCase{"Enter", [](ldfo::ErrorBox& box) { PressKey(box, Qt::Key_Enter); }},
        DismissCase{"Escape", [](ldfo::ErrorBox& box) { PressKey(box, Qt::Key_Escape); }},
        DismissCase{"SpaceOnOk", [](ldfo::ErrorBox& box) { PressKey(box, Qt::Key_Space); }},
        // The title bar's close button: the window manager asks the window to close.
        DismissCase{"CloseButton",
                    [](ldfo::ErrorBox& box) {
                      QCloseEvent close;
                      QApplication::sendEvent(box.windowHandle(), &close);
                    }},
        // Enter still reaches the OK button while the text has the focus, after a click.
        DismissCase{"ReturnInTheText",
                    [](ldfo::ErrorBox& box) {
                      QTest::mouseClick(box.TextView()->viewport(), Qt::LeftButton);
                      EXPECT_EQ(box.focusWidget(), box.TextView());
                      QTest::keyClick(box.TextView(), Qt::Key_Return);
                    }}),
    [](const testing::TestParamInfo<DismissCase>& info) { return info.param.name; });

struct FaultCase {
  const char* name;
  std::exception_ptr error;
};

class ProcessorFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ProcessorFaultTest, ResetsTheFloatUnitBeforeTheBoxAppears) {
  // A unit left in another setting with conditions standing in its status.
  ldfo::SetFloatControlWord(ldfo::MaskedFloatControl);
  ldfo::NoteFloatConditions(ldfo::kPrecisionFlag | ldfo::kUnderflowFlag);
  ASSERT_NE(ldfo::FloatStatus(), 0u);
  BoxWatcher watcher;
  std::uint16_t controlWord = 0;
  unsigned status = ~0u;
  watcher.OnShown([&](ldfo::ErrorBox&) {
    controlWord = ldfo::FloatControlWord();
    status = ldfo::FloatStatus();
  });
  ldfo::ReportError(GetParam().error);
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(controlWord, ldfo::StartupFloatControl);
  EXPECT_EQ(status, 0u);
  ldfo::ResetFloatUnit();
}

INSTANTIATE_TEST_SUITE_P(Faults, ProcessorFaultTest,
                         testing::Values(FaultCase{"ZeroDivide", Make<ldfo::EZeroDivide>("z")},
                                         FaultCase{"InvalidOp", Make<ldfo::EInvalidOp>("i")},
                                         FaultCase{"Overflow", Make<ldfo::EOverflow>("o")}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                           return info.param.name;
                         });

// A window with two buttons, the second one focused, standing in for the main window.
class OwnerWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    first_ = new QPushButton(QStringLiteral("first"), &window_);
    second_ = new QPushButton(QStringLiteral("second"), &window_);
    layout->addWidget(first_);
    layout->addWidget(second_);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    second_->setFocus(Qt::TabFocusReason);
  }

  QWidget window_;
  QPushButton* first_ = nullptr;
  QPushButton* second_ = nullptr;
};

TEST_F(OwnerWindowTest, BoxStandsOverTheActiveWindowThenGivesItBackWithItsFocus) {
  BoxWatcher watcher;
  bool modal = false;
  watcher.OnShown([&](ldfo::ErrorBox& box) {
    // Modal for the whole application: Qt holds the input of every other window back.
    modal = QGuiApplication::modalWindow() == box.windowHandle() &&
            QApplication::activeModalWidget() == &box;
  });
  ldfo::ReportError(Make<ldfo::EConvertError>("'abc' is not a valid floating point value"));
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes().front().owner, &window_);
  EXPECT_TRUE(modal);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  EXPECT_EQ(QApplication::activeWindow(), &window_);
  EXPECT_EQ(QApplication::focusWidget(), second_);
}

// A key can reach the main window while no window of the program is active: on X11, a held
// Enter's next repeat, while the window manager passes the focus on after the box before. The
// box stands over the main window all the same, and gives it the activation back after.
TEST_F(OwnerWindowTest, BoxRaisedWhileNoWindowIsActiveStandsOverTheMainWindowThenActivatesIt) {
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  BoxWatcher watcher;
  ldfo::ReportError(Make<ldfo::EConvertError>("'abc' is not a valid floating point value"));
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes().front().owner, &window_);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  EXPECT_EQ(QApplication::activeWindow(), &window_);
}

TEST_F(OwnerWindowTest, MouseGrabIsReleasedBeforeTheBoxAppears) {
  first_->grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), first_);
  BoxWatcher watcher;
  const QWidget* grabber = first_;
  watcher.OnShown([&](ldfo::ErrorBox&) { grabber = QWidget::mouseGrabber(); });
  ldfo::ReportError(Make<ldfo::EZeroDivide>("Floating point division by zero"));
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(grabber, nullptr);
}

// Errors reported while a box is open, from something running inside its event loop, each get
// a box of their own, after it and in their order; two boxes are never open at once.
TEST(ReportErrorSequence, ErrorsDuringABoxFollowItInTurn) {
  BoxWatcher watcher;
  int shown = 0;
  watcher.OnShown([&shown](ldfo::ErrorBox&) {
    ++shown;
    if (shown == 1) {
      ldfo::ReportError(Make<ldfo::Exception>("second"));
      ldfo::ReportError(Make<ldfo::EAbort>("silent"));
      ldfo::ReportError(Make<ldfo::Exception>("third"));
    }
  });
  ldfo::ReportError(Make<ldfo::Exception>("first"));
  ASSERT_EQ(watcher.Boxes().size(), 3u);
  EXPECT_EQ(watcher.Boxes()[0].text, QStringLiteral("first."));
  EXPECT_EQ(watcher.Boxes()[1].text, QStringLiteral("second."));
  EXPECT_EQ(watcher.Boxes()[2].text, QStringLiteral("third."));
  for (const BoxWatcher::Seen& box : watcher.Boxes()) EXPECT_EQ(box.visibleBoxes, 1);
  // And the reporter is ready for the next one afterwards.
  ldfo::ReportError(Make<ldfo::Exception>("fourth"));
  ASSERT_EQ(watcher.Boxes().size(), 4u);
  EXPECT_EQ(watcher.Boxes()[3].text, QStringLiteral("fourth."));
}

}  // namespace
