// The main routine run as a program: start-up in its order, the end of the process with its
// exit code, and the last-resort report of an error outside every handler.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace {

struct StartupCase {
  const char* scenario;
  int exitCode;
  std::vector<const char*> output;  // one regular expression per line of the standard output
  // A regular expression the standard error must match; empty: nothing may be written there.
  const char* errorOutput;
};

// What every start-up goes through before the main window exists: first the unit and the
// separator (from LC_NUMERIC=ru_RU.UTF-8, with no application object yet), then the window.
#define PREPARED "prepare application=none control=1332 separator=,"
#define WINDOW "window application=ldfo control=1332 separator=,"
#define FATAL_BOX(kind, text)                                                          \
  "box caption=Application Error owner=none modality=application text=Exception " kind \
  " in module shell_startup_probe at [0-9A-F]{8,16}\\.\\\\n" text

class StartupTest : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupTest, RunsInOrderAndEndsWithItsExitCode) {
  const StartupCase& c = GetParam();
  QProcess probe;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  environment.insert(QStringLiteral("LC_NUMERIC"), QStringLiteral("ru_RU.UTF-8"));
  environment.remove(QStringLiteral("LC_ALL"));
  // A desktop session's runtime directory, without which Qt warns on the standard error stream.
  const QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  probe.setProcessEnvironment(environment);
  probe.start(QStringLiteral(LDFO_STARTUP_PROBE), {QString::fromLatin1(c.scenario)});
  ASSERT_TRUE(probe.waitForStarted());
  // A minute for a program that shows a window or two: long enough on a loaded machine.
  ASSERT_TRUE(probe.waitForFinished(60000)) << "the probe did not end";
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(probe.exitCode(), c.exitCode);

  const QString out = QString::fromUtf8(probe.readAllStandardOutput());
  const QString err = QString::fromUtf8(probe.readAllStandardError());
  QStringList lines = out.split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.output.size())) << out.toStdString();
  for (std::size_t i = 0; i < c.output.size(); ++i) {
    const QRegularExpression expected(QStringLiteral("^") + QString::fromUtf8(c.output[i]) +
                                      QStringLiteral("$"));
    EXPECT_TRUE(expected.match(lines[static_cast<qsizetype>(i)]).hasMatch())
        << "line " << i << ": " << lines[static_cast<qsizetype>(i)].toStdString()
        << "\n  expected: " << c.output[i];
  }
  if (*c.errorOutput == '\0')
    EXPECT_EQ(err.toStdString(), "");
  else
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.errorOutput)).match(err).hasMatch())
        << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, StartupTest,
    testing::Values(
        StartupCase{"close", 0, {PREPARED, WINDOW, "closing", "returned 0"}, ""},
        // The main window's close ends the program, though another window is still open.
        StartupCase{
            "close-with-another-window-open", 0, {PREPARED, WINDOW, "closing", "returned 0"}, ""},
        StartupCase{"minimize-then-close",
                    0,
                    {PREPARED, WINDOW, "running minimized=1", "closing", "returned 0"},
                    ""},
        StartupCase{
            "refused-close",
            0,
            {PREPARED, WINDOW, "close refused", "running visible=1", "closing", "returned 0"},
            ""},
        // The end of a session, a shutdown, Ctrl+C in a terminal: the main window closes as by
        // its Close button, and the program ends with 0 instead of the signal's death.
        StartupCase{"sigterm", 0, {PREPARED, WINDOW, "closing", "returned 0"}, ""},
        StartupCase{"sighup", 0, {PREPARED, WINDOW, "closing", "returned 0"}, ""},
        StartupCase{"sigint", 0, {PREPARED, WINDOW, "closing", "returned 0"}, ""},
        StartupCase{"sigterm-minimized", 0, {PREPARED, WINDOW, "closing", "returned 0"}, ""},
        // Before the window exists the signal waits for it.
        StartupCase{"sigterm-before-window", 0, {PREPARED, WINDOW, "closing", "returned 0"}, ""},
        StartupCase{"throw-convert",
                    1,
                    {PREPARED, WINDOW,
                     FATAL_BOX("EConvertError", "'x' is not a valid floating point value\\.")},
                    "ldfo: Application Error: Exception EConvertError in module "
                    "shell_startup_probe at [0-9A-F]+\\.\\n'x' is not a valid floating point "
                    "value\\.\\n"},
        StartupCase{
            "throw-fullstop",
            1,
            {PREPARED, WINDOW, FATAL_BOX("std::runtime_error", "Cannot open the display\\.")},
            "Cannot open the display\\.\\n"},
        StartupCase{"throw-empty",
                    1,
                    {PREPARED, WINDOW, FATAL_BOX("Exception", "")},
                    "Exception Exception in module"},
        // Out of Qt's own dispatch, not out of a click handler: as fatal as a failed start-up.
        StartupCase{"throw-in-event",
                    1,
                    {PREPARED, WINDOW, FATAL_BOX("std::runtime_error", "thrown from an event\\.")},
                    "thrown from an event\\.\\n"},
        // Before the application object exists no box can be shown: the report goes to the
        // standard error stream alone.
        StartupCase{"throw-before-application",
                    1,
                    {PREPARED},
                    "ldfo: Application Error: Exception EConvertError in module "
                    "shell_startup_probe at [0-9A-F]+\\.\\ntoo early\\.\\n"}),
    [](const testing::TestParamInfo<StartupCase>& info) {
      QString name = QString::fromLatin1(info.param.scenario);
      name.remove(u'-');
      return name.toStdString();
    });

}  // namespace
