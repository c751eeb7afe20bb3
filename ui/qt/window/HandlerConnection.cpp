#include "ui/qt/window/HandlerConnection.h"

#include <QAbstractButton>
#include <cstdio>
#include <string>
#include <utility>

#include "calc/ErrorDescription.h"
#include "ui/qt/window/Unit1.h"

namespace ldfo {

namespace {

HandlerErrorReporter& InstalledReporter() {
  static HandlerErrorReporter reporter;
  return reporter;
}

// "EConvertError: 'abc' is not a valid floating point value", or the best that can be said about
// an error of a kind the program does not know.
std::string Describe(const std::exception_ptr& error) {
  const ErrorDescription description = DescribeError(error);
  switch (description.origin) {
    case ErrorDescription::Origin::Program:
      return description.className + ": " + description.message;
    case ErrorDescription::Origin::Standard:
      return "error: " + description.message;
    case ErrorDescription::Origin::Unknown:
      break;
  }
  return "error of unknown kind";
}

void WriteToStandardError(const std::exception_ptr& error) noexcept {
  try {
    const std::string line = "ldfo: " + Describe(error) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  } catch (...) {
    // Out of memory while building the line: the short form needs no allocation.
    std::fputs("ldfo: an error escaped a click handler\n", stderr);
  }
}

void Report(const std::exception_ptr& error) noexcept {
  if (!InstalledReporter()) {
    WriteToStandardError(error);
    return;
  }
  std::exception_ptr reporterError;
  try {
    // A copy, so that a reporter which installs another one does not pull itself from under
    // its own feet.
    const HandlerErrorReporter reporter = InstalledReporter();
    reporter(error);
  } catch (...) {
    reporterError = std::current_exception();
  }
  if (reporterError) {
    WriteToStandardError(error);
    WriteToStandardError(reporterError);
  }
}

}  // namespace

void SetHandlerErrorReporter(HandlerErrorReporter reporter) {
  InstalledReporter() = std::move(reporter);
}

void RunHandler(const std::function<void()>& handler) noexcept {
  std::exception_ptr error;
  try {
    handler();
  } catch (...) {
    error = std::current_exception();
  }
  // Reported outside the catch block: the error box runs an event loop of its own, and nothing
  // should be in flight while it does.
  if (error) Report(error);
}

QMetaObject::Connection ConnectClick(QAbstractButton* button, TForm1* form,
                                     void (TForm1::*handler)()) {
  return QObject::connect(button, &QAbstractButton::clicked, form,
                          [form, handler] { RunHandler([form, handler] { (form->*handler)(); }); });
}

}  // namespace ldfo
