/*
 * Closes the window through QWidget::close(), so its close event can still refuse.
 */
#include "MainWindowClose.h"

#include <QWidget>

void CloseMainWindow(QWidget& mainWindow) { mainWindow.close(); }
