#include "ui/qt/shell/DisplayConnection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ldfo {

namespace {

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Qt takes QT_QPA_PLATFORM as it is; unset, it takes its X11 platform unless the session is a
// Wayland one. A list ("xcb;wayland") lets Qt go on to the next platform, so it is left to Qt.
bool OpensX11Alone() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0')
    return std::strcmp(platform, "xcb") == 0 || StartsWith(platform, "xcb:");
  const char* session = std::getenv("XDG_SESSION_TYPE");
  return session == nullptr || std::strcmp(session, "wayland") != 0;
}

}  // namespace

void RequireDisplay() {
  if (!OpensX11Alone()) return;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0')
    throw std::runtime_error("cannot open the display: DISPLAY is not set");
  // The same connection Qt would make, through the same library: what fails here fails there.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) throw std::runtime_error("cannot open the display \"" + std::string(display) + "\"");
}

}  // namespace ldfo
