/*
 * Passes the close request to QWidget::close() and ignores the returned bool.
 */
#include "ui/qt/window/MainWindowClose.h"

#include <QWidget>

namespace ldfo {

void CloseMainWindow(QWidget& mainWindow) { mainWindow.close(); }

}  // namespace ldfo
