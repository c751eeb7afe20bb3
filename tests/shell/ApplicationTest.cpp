// The application object: what Qt is told about the program, and that nothing on the command
// line reaches Qt. Each test makes an application object of its own.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPoint>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "EnvironmentGuard.h"
#include "calc/text/DecimalSeparator.h"
#include "ui/qt/shell/Application.h"

namespace {

struct CommandLine {
  const char* name;
  std::vector<std::string> arguments;  // what the launcher passes after the program's name
};

class CommandLineTest : public testing::TestWithParam<CommandLine> {};

// Qt's own options would change the platform, the style, the style sheet, the reading
// direction or restore a session; none of them gets through.
TEST_P(CommandLineTest, QtSeesOnlyTheProgramName) {
  std::vector<std::string> argv{"/usr/bin/ldfo"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  ldfo::Application app(argv.front().c_str(), {});
  EXPECT_EQ(QCoreApplication::arguments(), QStringList{QStringLiteral("/usr/bin/ldfo")});
  EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  EXPECT_TRUE(app.styleSheet().isEmpty());
  // Qt's other built-in style than the default one, which "-style" asks for.
  EXPECT_NE(QApplication::style()->name().toLower(), QStringLiteral("windows"));
  EXPECT_FALSE(app.isSessionRestored());
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    testing::Values(CommandLine{"None", {}}, CommandLine{"Platform", {"-platform", "minimal"}},
                    CommandLine{"Style", {"-style", "windows"}},
                    CommandLine{"StyleSheet", {"-stylesheet", "/nonexistent.qss"}},
                    CommandLine{"Reverse", {"-reverse"}},
                    CommandLine{"Session", {"-session", "1234_5678"}},
                    CommandLine{"Files", {"one.txt", "--", "two"}}),
    [](const testing::TestParamInfo<CommandLine>& info) { return info.param.name; });

TEST(ApplicationIdentity, NameVersionAndDesktopFile) {
  ldfo::Application app("ldfo", {});
  // The X11 window class that the desktop entry's StartupWMClass matches, and its file name.
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral(LDFO_APPLICATION_NAME));
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(LDFO_DESKTOP_FILE_NAME));
  EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.1.0.0"));
  // No display name: Qt would add it to the main window's title.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
  // Closing the main window ends the program, not the last window's going.
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
}

// Screen readers list the application by its title; the class name above stays for the desktop
// entry.
TEST(ApplicationIdentity, TheAccessibilityBusKnowsTheApplicationByItsTitle) {
  ldfo::Application app("ldfo", {});
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&app);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Application);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Ld & Fo"));
}

// Every window the application shows carries its title as the icon name that taskbars and
// switchers list a minimized window by; its own title stays in its title bar.
TEST(ApplicationIdentity, EveryWindowShownCarriesTheApplicationTitleAsItsIconName) {
  ldfo::Application app("ldfo", {});
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("Расчёт Ld и Fo"));
  QWidget child(&window);
  QDialog box(&window);
  box.setWindowTitle(QStringLiteral("Ld & Fo"));
  EXPECT_TRUE(window.windowIconText().isEmpty());
  window.show();
  box.show();
  EXPECT_EQ(window.windowIconText(), QStringLiteral("Ld & Fo"));
  EXPECT_EQ(box.windowIconText(), QStringLiteral("Ld & Fo"));
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Расчёт Ld и Fo"));
  // A child is no window of its own, and a menu no window a desktop lists.
  EXPECT_TRUE(child.windowIconText().isEmpty());
  QMenu menu(&window);
  menu.addAction(QStringLiteral("item"));
  menu.popup(QPoint(0, 0));
  EXPECT_TRUE(menu.isVisible());
  EXPECT_TRUE(menu.windowIconText().isEmpty());
  window.setWindowTitle(QStringLiteral("other"));
  EXPECT_EQ(window.windowIconText(), QStringLiteral("Ld & Fo"));
}

TEST(ApplicationIdentity, AProgramStartedWithoutArgumentsStillHasAName) {
  ldfo::Application app(nullptr, {});
  EXPECT_EQ(QCoreApplication::arguments(), QStringList{QStringLiteral("ldfo")});
}

using Value = std::optional<std::string>;

struct SettingsChange {
  const char* name;
  Value lcAll, lcNumeric, lang;
  char32_t separator;
};

class LocaleChangeTest : public testing::TestWithParam<SettingsChange> {
 protected:
  void TearDown() override { ldfo::SetDecimalSeparator(U'.'); }
};

// Told that the regional settings changed, the application reads the separator again.
TEST_P(LocaleChangeTest, ReadsTheSeparatorAgain) {
  const SettingsChange& c = GetParam();
  EnvironmentGuard environment;
  environment.Set("LC_ALL", std::nullopt);
  environment.Set("LC_NUMERIC", std::nullopt);
  environment.Set("LANG", "C.UTF-8");
  ldfo::Application app("ldfo", {});
  const char32_t before = c.separator == U',' ? U'.' : U',';
  ldfo::SetDecimalSeparator(before);

  environment.Set("LC_ALL", c.lcAll);
  environment.Set("LC_NUMERIC", c.lcNumeric);
  environment.Set("LANG", c.lang);
  // Nothing else makes the application read it.
  QCoreApplication::processEvents();
  EXPECT_EQ(ldfo::DecimalSeparator(), before);

  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(&app, &change);
  EXPECT_EQ(ldfo::DecimalSeparator(), c.separator);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LocaleChangeTest,
    testing::Values(SettingsChange{"ToRussian", std::nullopt, "ru_RU.UTF-8", "C.UTF-8", U','},
                    SettingsChange{"ToEnglish", "en_US.UTF-8", "ru_RU.UTF-8", "C.UTF-8", U'.'},
                    SettingsChange{"ToGerman", std::nullopt, std::nullopt, "de_DE.UTF-8", U','},
                    SettingsChange{"ToNone", std::nullopt, std::nullopt, std::nullopt, U'.'}),
    [](const testing::TestParamInfo<SettingsChange>& info) { return info.param.name; });

struct InterfaceLanguage {
  const char* name;
  Value language, lcMessages, lang;
  const char* undo;       // the first entry of a field's context menu
  const char* selectAll;  // and its last
};

class QtTranslationTest : public testing::TestWithParam<InterfaceLanguage> {};

// Qt's own words (the context menus of the fields and of the result box) follow the user's
// interface language, as Qt reads it from the environment at start.
TEST_P(QtTranslationTest, ContextMenusSpeakTheUsersLanguage) {
  const InterfaceLanguage& c = GetParam();
  EnvironmentGuard environment;
  environment.Set("LC_ALL", std::nullopt);
  environment.Set("LANGUAGE", c.language);
  environment.Set("LC_MESSAGES", c.lcMessages);
  environment.Set("LANG", c.lang);
  ldfo::Application app("ldfo", {});
  QLineEdit field;
  QPlainTextEdit box;
  for (QMenu* menu : {field.createStandardContextMenu(), box.createStandardContextMenu()}) {
    // Each entry's text is its caption, a tab and its shortcut.
    std::vector<std::string> captions;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator())
        captions.push_back(action->text().section(u'\t', 0, 0).toStdString());
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.front(), c.undo);
    EXPECT_EQ(captions.back(), c.selectAll);
    delete menu;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QtTranslationTest,
    testing::Values(InterfaceLanguage{"Russian", std::nullopt, std::nullopt, "ru_RU.UTF-8",
                                      "&Отменить действие", "Выделить всё"},
                    // Qt asks LANGUAGE first, then LC_MESSAGES, then LANG.
                    InterfaceLanguage{"RussianByLanguage", "ru", std::nullopt, "C.UTF-8",
                                      "&Отменить действие", "Выделить всё"},
                    InterfaceLanguage{"RussianMessages", std::nullopt, "ru_RU.UTF-8", "en_US.UTF-8",
                                      "&Отменить действие", "Выделить всё"},
                    InterfaceLanguage{"German", std::nullopt, std::nullopt, "de_DE.UTF-8",
                                      "&Rückgängig", "Alles auswählen"},
                    InterfaceLanguage{"English", std::nullopt, std::nullopt, "en_US.UTF-8", "&Undo",
                                      "Select All"},
                    InterfaceLanguage{"NoLanguage", std::nullopt, std::nullopt, "C.UTF-8", "&Undo",
                                      "Select All"}),
    [](const testing::TestParamInfo<InterfaceLanguage>& info) { return info.param.name; });

}  // namespace
