/*
 * Supplies a fixed start value and maps show values to QWidget calls; with that value,
 * ShowDefault, the switch changes nothing.
 */
#include "ui/qt/shell/ShowCommand.h"

#include <QWidget>

namespace ldfo {

int LauncherShowCommand() { return ShowDefault; }

void ApplyShowCommand(QWidget& mainWindow, int showCommand) {
  switch (showCommand) {
    case ShowMaximized:
      mainWindow.showMaximized();
      break;
    case ShowMinNoActive:
      mainWindow.showMinimized();
      break;
    default:
      break;
  }
}

}  // namespace ldfo
