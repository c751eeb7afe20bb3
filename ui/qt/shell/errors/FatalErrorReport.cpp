#include "ui/qt/shell/errors/FatalErrorReport.h"

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "calc/Messages.h"
#include "ui/qt/shell/errors/CodeAddress.h"
#include "ui/qt/shell/errors/ErrorBox.h"

namespace ldfo {

QString FatalErrorText(const ErrorDescription& error, const QString& moduleName,
                       const std::string& address) {
  const std::string& message = error.message;
  const bool fullStop = !message.empty() && message.back() != '.';
  const std::string module = moduleName.toStdString();
  return QString::fromStdString(FormatMessage(
      Msg::SException, {error.className, module, address, message, fullStop ? "." : ""}));
}

QString ProgramFileName() {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (!failed && !program.filename().empty())
    return QString::fromStdString(program.filename().string());
  return QStringLiteral("ldfo");
}

void ReportFatalError(std::exception_ptr error, const void* where) {
  // A second fatal error while the first one's box is open ends the process at once.
  static bool reporting = false;
  if (reporting) {
    std::fputs("ldfo: a further fatal error while reporting one\n", stderr);
    std::fflush(nullptr);
    std::_Exit(1);
  }
  reporting = true;

  const QString caption = QString::fromUtf8(MessageText(Msg::SExceptTitle));
  const QString text =
      FatalErrorText(DescribeError(error), ProgramFileName(), CodeAddressText(where));
  // On the standard error stream first: it reaches the journal even when no box can be shown.
  const QByteArray line = ("ldfo: " + caption + ": " + text + "\n").toUtf8();
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  std::fflush(stderr);

  const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app != nullptr && QThread::currentThread() == app->thread()) {
    ErrorBox box(caption, text, nullptr);
    box.exec();
  }
  // Nothing is saved and nothing needs to be undone: the process ends here, without running the
  // destructors of objects that an error may have left half made.
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace ldfo
