// The window that carries the taskbar entry, as the main window's stand-in on the taskbar: it
// takes the first ordinary window shown after it, and what is done to either is done to both.
// (Its X11 side, the states and the shape, is the end-to-end taskbar test's.)

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

#include "ui/qt/shell/taskbar/ApplicationWindow.h"

namespace {

// The entry, then a main window shown after it, as the program starts them.
struct Started {
  Started() : entry(QStringLiteral("Ld & Fo"), QIcon()) {
    // A dialog shown first is no main window.
    dialog = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    dialog->show();
    main = std::make_unique<QWidget>();
    main->setFixedSize(438, 398);
    main->move(100, 80);
    main->show();
  }
  ldfo::ApplicationWindow entry;
  std::unique_ptr<QWidget> dialog;
  std::unique_ptr<QWidget> main;
};

TEST(ApplicationWindow, TakesTheFirstOrdinaryWindowShownAfterIt) {
  Started started;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(started.main.get()));
  EXPECT_EQ(started.entry.MainWindow(), started.main.get());
  EXPECT_EQ(started.entry.windowTitle(), QStringLiteral("Ld & Fo"));
  // A later window changes nothing.
  QWidget later;
  later.show();
  EXPECT_EQ(started.entry.MainWindow(), started.main.get());
}

TEST(ApplicationWindow, LiesWhereTheMainWindowLies) {
  Started started;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(started.main.get()));
  const auto follows = [&started] {
    return QTest::qWaitFor(
        [&started] { return started.entry.geometry() == started.main->geometry(); });
  };
  // Moved, as by the user dragging its title bar.
  started.main->move(300, 200);
  EXPECT_TRUE(follows());
  started.main->move(40, 500);
  EXPECT_TRUE(follows());
}

TEST(ApplicationWindow, CloseOnTheEntryClosesTheMainWindowAndKeepsTheEntry) {
  Started started;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(started.main.get()));
  int closes = 0;
  struct CloseCounter : QObject {
    int* count;
    explicit CloseCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Close) ++*count;
      return false;
    }
  } counter(&closes);
  started.main->installEventFilter(&counter);
  EXPECT_FALSE(started.entry.close());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(started.main->isVisible());
  EXPECT_TRUE(started.entry.isVisible());
}

struct StateCase {
  const char* name;
  bool minimizeTheEntry;  // else the main window, by its title bar
};

class ApplicationWindowStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(ApplicationWindowStateTest, MinimizedAndRestoredTogether) {
  Started started;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(started.main.get()));
  QWidget& minimized =
      GetParam().minimizeTheEntry ? static_cast<QWidget&>(started.entry) : *started.main;
  QWidget& follower =
      GetParam().minimizeTheEntry ? *started.main : static_cast<QWidget&>(started.entry);
  minimized.showMinimized();
  EXPECT_TRUE(QTest::qWaitFor([&follower] { return follower.isMinimized(); }));
  // Restored from the taskbar: the entry comes back, and the main window with it.
  started.entry.showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&started] { return !started.main->isMinimized(); }));
  EXPECT_FALSE(started.entry.isMinimized());
  EXPECT_TRUE(started.main->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, ApplicationWindowStateTest,
                         testing::Values(StateCase{"FromTheTaskbar", true},
                                         StateCase{"ByTheTitleBar", false}),
                         [](const testing::TestParamInfo<StateCase>& info) {
                           return info.param.name;
                         });

}  // namespace
