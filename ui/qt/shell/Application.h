#pragma once
// The application object: Qt's QApplication as this program needs it.

#include <QApplication>
#include <QIcon>
#include <functional>

#include "ui/qt/shell/ProgramArguments.h"

namespace ldfo {

// ProgramArguments comes first so that the one-entry argument vector exists before Qt takes it.
// (No Q_OBJECT: the class adds no signals or slots, and moc would insist on the QObject base
// coming first.)
class Application : private ProgramArguments, public QApplication {
 public:
  // Creates the application object with nothing but programName on its command line, gives it
  // its name, version, desktop file name and the icon of its taskbar entry, which mainIcon makes
  // (none when it is empty).
  Application(const char* programName, const std::function<QIcon()>& mainIcon);

 protected:
  // Reads the decimal separator again when the application is told that the user's regional
  // settings have changed.
  bool event(QEvent* event) override;
  // Qt cannot let an exception unwind through its own event dispatch. The click handlers catch
  // theirs where they are wired and report them; anything else that reaches this point has come
  // out of the middle of Qt, which is then in a state nobody can vouch for, so it is reported as
  // fatal and the process ends.
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ldfo
