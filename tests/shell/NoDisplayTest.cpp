// The program started where its X11 display does not answer: its own report on the standard
// error stream, naming the display, and exit code 1; not Qt's abort.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

struct NoDisplayCase {
  const char* name;
  const char* display;   // nullptr: unset
  const char* platform;  // QT_QPA_PLATFORM; nullptr: unset
  const char* message;   // the report's last line, as a regular expression
};

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, ReportsTheDisplayAndEndsWithOne) {
  const NoDisplayCase& c = GetParam();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
    environment.remove(QString::fromLatin1(name));
  if (c.display != nullptr)
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
  if (c.platform != nullptr)
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(LDFO_PROGRAM), {});
  ASSERT_TRUE(program.waitForStarted());
  ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it aborted";
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
  // The whole of the standard error stream: the report alone, none of Qt's words before it.
  const QString err = QString::fromUtf8(program.readAllStandardError());
  const QRegularExpression expected(
      QStringLiteral("^ldfo: Application Error: Exception std::runtime_error in module ldfo at "
                     "[0-9A-F]{8,16}\\.\\n") +
      QString::fromUtf8(c.message) + QStringLiteral("\\.\\n$"));
  EXPECT_TRUE(expected.match(err).hasMatch()) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    testing::Values(
        NoDisplayCase{"Unset", nullptr, nullptr, "cannot open the display: DISPLAY is not set"},
        NoDisplayCase{"UnsetOnX11", nullptr, "xcb", "cannot open the display: DISPLAY is not set"},
        NoDisplayCase{"Empty", "", nullptr, "cannot open the display: DISPLAY is not set"},
        // No server has this number: nothing listens on its socket.
        NoDisplayCase{"Nowhere", ":99999", nullptr, "cannot open the display \":99999\""},
        NoDisplayCase{"NowhereOnX11", ":99999", "xcb", "cannot open the display \":99999\""},
        NoDisplayCase{"NowhereWithOptions", ":99999", "xcb:nograb",
                      "cannot open the display \":99999\""}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

}  // namespace
