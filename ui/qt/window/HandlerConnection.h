#pragma once
// The one place where the window's click handlers meet the errors they raise.
//
// A handler such as Calculate lets its error (a text that is not a number, a division by zero)
// leave it. Qt must never see that error unwind through its event dispatch, so every handler is
// wired through ConnectClick, which runs it to its end or catches what escapes it and hands the
// error to the reporter: the application shell installs the one that shows the error box.

#include <QMetaObject>
#include <exception>
#include <functional>

class QAbstractButton;

namespace ldfo {
class TForm1;

using HandlerErrorReporter = std::function<void(std::exception_ptr)>;

// Installs the reporter for errors that escape a handler; an empty function removes it. Without
// a reporter an error is not lost: its message goes to the standard error stream, prefixed with
// its kind, and the program goes on. The same happens to an error that escapes the reporter.
void SetHandlerErrorReporter(HandlerErrorReporter reporter);

// Runs handler; an error that escapes it goes to the reporter. Never throws.
void RunHandler(const std::function<void()>& handler) noexcept;

// Wires a click of button to the handler of form, run through RunHandler.
QMetaObject::Connection ConnectClick(QAbstractButton* button, TForm1* form,
                                     void (TForm1::*handler)());

}  // namespace ldfo
