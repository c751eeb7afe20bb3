/*
 * Wraps Qt's event loop; RequestQuit has no effect until RunEventLoop has started it.
 */
#include "ui/qt/shell/EventLoop.h"

#include <QCoreApplication>

namespace ldfo {

int RunEventLoop() { return QCoreApplication::exec(); }

void RequestQuit() { QCoreApplication::exit(0); }

}  // namespace ldfo
