#include "ui/qt/window/WindowPlatform.h"

#include <QByteArray>
#include <QtGlobal>

namespace ldfo {

void PrepareWindowPlatform() {
  // Qt reads these when the application object is created. Switching the automatic factor off
  // is not enough on its own: desktop sessions that scale the whole screen (Plasma does it
  // through QT_SCREEN_SCALE_FACTORS) hand Qt a factor in the environment, and that factor would
  // still enlarge the window. A factor of one leaves device pixels as they are.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
}

}  // namespace ldfo
