#include "ui/qt/window/FrameExtents.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "ui/qt/window/XcbAtoms.h"

namespace ldfo {

namespace {

struct ConnectionCloser {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported,
               xcb_atom_t atom) {
  const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
      nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i)
    if (atoms[i] == atom) return true;
  return false;
}

std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t extents) {
  const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
      nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
    return std::nullopt;
  // left, right, top, bottom
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                  static_cast<int>(v[3]));
}

// The root window of the default screen of the display Qt is connected to.
std::optional<xcb_window_t> DefaultRoot(xcb_connection_t* connection) {
  char* host = nullptr;
  int display = 0;
  int screenNumber = 0;
  const int parsed = xcb_parse_display(nullptr, &host, &display, &screenNumber);
  std::free(host);
  if (parsed == 0) return std::nullopt;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return std::nullopt;
  return screens.data->root;
}

// The request and the wait run on a connection of their own: Qt's connection hands its events
// to Qt's reader, and the property change must be seen before Qt's event loop runs. Whether
// there is a manager to ask is found out first on Qt's connection, whose replies come back to
// the one who asks: a second connection to the X server costs more than the whole question, and
// where no manager takes the request (no window manager at all, or one without it) none is made.
std::optional<QMargins> AskWindowManager(xcb_window_t window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* qtConnection = x11 != nullptr ? x11->connection() : nullptr;
  if (qtConnection == nullptr) return std::nullopt;
  const std::optional<xcb_window_t> root = DefaultRoot(qtConnection);
  if (!root) return std::nullopt;
  // Atoms are the server's: the numbers hold on every connection.
  const std::vector<xcb_atom_t> atoms = InternAtoms(
      qtConnection, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
  const xcb_atom_t supported = atoms[0], request = atoms[1], extents = atoms[2];
  if (request == XCB_ATOM_NONE || !Supported(qtConnection, *root, supported, request))
    return std::nullopt;

  const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
      xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get())) return std::nullopt;

  // Property changes of the window reach this connection too, whatever Qt selects on its own.
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection.get(), window, XCB_CW_EVENT_MASK, &mask);
  if (std::optional<QMargins> known = ReadExtents(connection.get(), window, extents)) return known;

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  xcb_send_event(connection.get(), 0, *root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection.get());

  const QDeadlineTimer deadline(kFrameExtentsWaitMs);
  pollfd descriptor{xcb_get_file_descriptor(connection.get()), POLLIN, 0};
  while (!deadline.hasExpired()) {
    while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection.get())}) {
      if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
      const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      if (change->window == window && change->atom == extents)
        return ReadExtents(connection.get(), window, extents);
    }
    if (xcb_connection_has_error(connection.get())) return std::nullopt;
    ::poll(&descriptor, 1, static_cast<int>(deadline.remainingTime()));
  }
  return std::nullopt;
}

}  // namespace

QMargins FrameExtentsBeforeMapping(const QWidget& window) {
  const QMargins known(window.geometry().left() - window.frameGeometry().left(),
                       window.geometry().top() - window.frameGeometry().top(),
                       window.frameGeometry().right() - window.geometry().right(),
                       window.frameGeometry().bottom() - window.geometry().bottom());
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !known.isNull()) return known;
  return AskWindowManager(static_cast<xcb_window_t>(window.winId())).value_or(known);
}

}  // namespace ldfo
