// The launcher's show command applied to a window that has shown itself.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "ui/qt/shell/ShowCommand.h"

namespace {

struct ShowCase {
  int command;
  Qt::WindowStates state;
};

class ShowCommandTest : public testing::TestWithParam<ShowCase> {};

TEST_P(ShowCommandTest, MaximizesMinimizesOrLeavesAlone) {
  QWidget window;
  window.setFixedSize(438, 398);  // like the main window, it cannot be resized
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ldfo::ApplyShowCommand(window, GetParam().command);
  EXPECT_EQ(window.windowState(), GetParam().state);
  EXPECT_TRUE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ShowCommandTest,
    testing::Values(ShowCase{ldfo::ShowMaximized, Qt::WindowMaximized},
                    ShowCase{ldfo::ShowMinNoActive, Qt::WindowMinimized},
                    ShowCase{ldfo::ShowDefault, Qt::WindowNoState},
                    // Hide, normal, minimized, not active, show, minimize, show as is, restore:
                    // none of them changes the window.
                    ShowCase{0, Qt::WindowNoState}, ShowCase{1, Qt::WindowNoState},
                    ShowCase{2, Qt::WindowNoState}, ShowCase{4, Qt::WindowNoState},
                    ShowCase{5, Qt::WindowNoState}, ShowCase{6, Qt::WindowNoState},
                    ShowCase{8, Qt::WindowNoState}, ShowCase{9, Qt::WindowNoState},
                    ShowCase{11, Qt::WindowNoState}, ShowCase{-1, Qt::WindowNoState}));

TEST(LauncherShowCommand, IsTheDefaultOnLinux) {
  EXPECT_EQ(ldfo::LauncherShowCommand(), ldfo::ShowDefault);
}

}  // namespace
