// The main window's Calculate with the error box installed as the program installs it: each
// click that fails shows exactly one box, and the window is as it was when the box goes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <array>

#include "BoxWatcher.h"
#include "calc/text/DecimalSeparator.h"
#include "ui/qt/shell/errors/ErrorReport.h"
#include "ui/qt/window/HandlerConnection.h"
#include "ui/qt/window/InputField.h"
#include "ui/qt/window/ResultBox.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

namespace {

class WindowErrorsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The default texts are written with a comma, as under Russian regional settings.
    ldfo::SetDecimalSeparator(U',');
    SetHandlerErrorReporter(&ldfo::ReportError);
    form_ = std::make_unique<TForm1>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    for (int i = 0; i < 6; ++i) {
      fields_[static_cast<std::size_t>(i)] =
          form_->findChild<InputField*>(QStringLiteral("Edit%1").arg(i + 1));
      ASSERT_NE(fields_[static_cast<std::size_t>(i)], nullptr);
    }
    memo_ = form_->findChild<ResultBox*>(QStringLiteral("Memo1"));
    calculate_ = form_->findChild<QPushButton*>(QStringLiteral("Button2"));
    ASSERT_NE(memo_, nullptr);
    ASSERT_NE(calculate_, nullptr);
    // One calculation that succeeds, so that the result box holds something to keep.
    QTest::mouseClick(calculate_, Qt::LeftButton);
    ASSERT_FALSE(memo_->Text().isEmpty());
  }
  void TearDown() override {
    form_.reset();
    SetHandlerErrorReporter({});
    ldfo::SetDecimalSeparator(U'.');
  }

  std::array<QString, 6> FieldTexts() const {
    std::array<QString, 6> texts;
    for (std::size_t i = 0; i < 6; ++i) texts[i] = fields_[i]->text();
    return texts;
  }

  std::unique_ptr<TForm1> form_;
  std::array<InputField*, 6> fields_{};
  ResultBox* memo_ = nullptr;
  QPushButton* calculate_ = nullptr;
};

struct FailingInput {
  const char* name;
  int field;          // 0 for C1 ... 5 for F2
  const char* text;   // nullptr: the text of F1, so that F1 equals F2
  const char* shown;  // the box's text
};

class WindowErrorsTableTest : public WindowErrorsTest,
                              public testing::WithParamInterface<FailingInput> {};

TEST_P(WindowErrorsTableTest, OneBoxThenTheWindowAsBefore) {
  const FailingInput& c = GetParam();
  const QString good = fields_[static_cast<std::size_t>(c.field)]->text();
  fields_[static_cast<std::size_t>(c.field)]->setText(c.text ? QString::fromUtf8(c.text)
                                                             : fields_[4]->text());
  const std::array<QString, 6> texts = FieldTexts();
  const QString result = memo_->Text();
  calculate_->setFocus(Qt::TabFocusReason);

  BoxWatcher watcher;
  QTest::keyClick(calculate_, Qt::Key_Return);
  ASSERT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(watcher.Boxes().front().caption, QStringLiteral("Ld & Fo"));
  EXPECT_EQ(watcher.Boxes().front().text, QString::fromUtf8(c.shown));
  EXPECT_EQ(watcher.Boxes().front().owner, form_.get());

  EXPECT_EQ(memo_->Text(), result);
  EXPECT_EQ(FieldTexts(), texts);
  EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_EQ(QApplication::focusWidget(), calculate_);

  // Put right, the next calculation succeeds and shows the same result as before.
  fields_[static_cast<std::size_t>(c.field)]->setText(good);
  memo_->SetText(QString());
  QTest::keyClick(calculate_, Qt::Key_Return);
  EXPECT_EQ(watcher.Boxes().size(), 1u);
  EXPECT_EQ(memo_->Text(), result);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, WindowErrorsTableTest,
    testing::Values(
        FailingInput{"LettersInC1", 0, "abc", "'abc' is not a valid floating point value."},
        FailingInput{"PointInCs", 3, "6.3", "'6.3' is not a valid floating point value."},
        FailingInput{"EmptyF1", 4, "", "'' is not a valid floating point value."},
        FailingInput{"F1EqualsF2", 5, nullptr, "Floating point division by zero."},
        FailingInput{"BeyondTheDoubleRange", 1, "1E400", "Floating point overflow."}),
    [](const testing::TestParamInfo<FailingInput>& info) { return info.param.name; });

QKeyEvent Key(QEvent::Type type, Qt::Key key, bool autoRepeat) {
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
  return QKeyEvent(type, key, Qt::NoModifier, text, autoRepeat);
}

void Send(QWidget* to, QEvent::Type type, Qt::Key key, bool autoRepeat) {
  QKeyEvent event = Key(type, key, autoRepeat);
  QApplication::sendEvent(to, &event);
}

// Each click that fails shows its own box: pressing again and again, or holding the key down
// while the keyboard repeats it.
struct Pressing {
  const char* name;
  Qt::Key key;
  int presses;  // separate presses
  int repeats;  // auto-repeated presses while the key is held after the first
  int clicks;   // the clicks the key makes; 0 where the button decides
};

class WindowPressingTest : public WindowErrorsTest, public testing::WithParamInterface<Pressing> {};

TEST_P(WindowPressingTest, ExactlyOneBoxPerClick) {
  fields_[0]->setText(QStringLiteral("abc"));
  calculate_->setFocus(Qt::TabFocusReason);
  QSignalSpy clicks(calculate_, &QPushButton::clicked);
  BoxWatcher watcher;
  for (int press = 0; press < GetParam().presses; ++press) {
    Send(calculate_, QEvent::KeyPress, GetParam().key, false);
    for (int r = 0; r < GetParam().repeats; ++r) {
      // The keyboard's repeat comes as a release and a press, both marked as repeated.
      Send(calculate_, QEvent::KeyRelease, GetParam().key, true);
      Send(calculate_, QEvent::KeyPress, GetParam().key, true);
    }
    Send(calculate_, QEvent::KeyRelease, GetParam().key, false);
  }
  ASSERT_GT(clicks.count(), 0);
  if (GetParam().clicks > 0) {
    EXPECT_EQ(clicks.count(), GetParam().clicks);
  }
  EXPECT_EQ(watcher.Boxes().size(), static_cast<std::size_t>(clicks.count()));
  for (const BoxWatcher::Seen& box : watcher.Boxes()) {
    EXPECT_EQ(box.text, QStringLiteral("'abc' is not a valid floating point value."));
    EXPECT_EQ(box.visibleBoxes, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowPressingTest,
    testing::Values(Pressing{"SpaceThreeTimes", Qt::Key_Space, 3, 0, 3},
                    // Space clicks once, on its final release, however long it is held.
                    Pressing{"SpaceHeld", Qt::Key_Space, 1, 5, 1},
                    Pressing{"EnterThreeTimes", Qt::Key_Return, 3, 0, 3},
                    Pressing{"EnterHeld", Qt::Key_Return, 1, 4, 0}),
    [](const testing::TestParamInfo<Pressing>& info) { return info.param.name; });

}  // namespace
