#include "ui/qt/shell/Application.h"

#include <QEvent>
#include <QIcon>
#include <exception>

#include "ui/qt/shell/ApplicationAccessible.h"
#include "ui/qt/shell/ApplicationIdentity.h"
#include "ui/qt/shell/KeyRepeat.h"
#include "ui/qt/shell/QtTranslations.h"
#include "ui/qt/shell/RegionalSeparator.h"
#include "ui/qt/shell/WindowNames.h"
#include "ui/qt/shell/errors/CodeAddress.h"
#include "ui/qt/shell/errors/FatalErrorReport.h"

namespace ldfo {

Application::Application(const char* programName, const std::function<QIcon()>& mainIcon)
    : ProgramArguments(programName), QApplication(Count(), Vector()) {
  // Set before any window exists: Qt writes the class into WM_CLASS when it creates a window.
  setApplicationName(ApplicationName());
  setApplicationVersion(QStringLiteral(LDFO_VERSION));
  setDesktopFileName(DesktopFileName());
  // Not setApplicationDisplayName: Qt would append the display name to every window title, and
  // the main window's title bar shows its own caption alone.
  if (mainIcon) setWindowIcon(mainIcon());
  // The title goes where the desktop lists applications: the icon name of every window (the
  // taskbar and the task switcher) and the application on the accessibility bus.
  installEventFilter(new WindowNames(ApplicationTitle(), this));
  InstallApplicationAccessibility();
  // Qt's context menus and dialog buttons in the user's language, as in any Qt program.
  LoadQtTranslations(*this);
  // The main routine ends the program when the main window closes, whatever other window is
  // open at that moment; it does not wait for the last window to go.
  setQuitOnLastWindowClosed(false);
  // A held Space is one click of a button, at its release.
  UseDetectableKeyRepeat(*this);
}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadRegionalSeparator();
  return QApplication::event(event);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportFatalError(std::current_exception(), CallerAddress());
  }
}

}  // namespace ldfo
