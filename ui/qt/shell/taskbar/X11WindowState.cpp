/*
 * Reads and writes X11 window properties over the xcb connection that Qt already holds. The two
 * writers change one property of a given window and flush it out; the reader goes from the root
 * window to the window manager's own window and returns the name found there. Each function
 * returns early, without effect or with an empty string, when Qt has no such connection. Nothing
 * is remembered between calls.
 */
#include "ui/qt/shell/taskbar/X11WindowState.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/qt/window/XcbAtoms.h"

namespace ldfo {

void AddWindowManagerStates(const QWindow& window, std::initializer_list<const char*> states) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  // The handle is tested before winId() is called, because winId() would itself create the native
  // window.
  if (connection == nullptr || window.handle() == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());

  // The property's own name goes first, so that one call fetches its atom together with those of
  // the states.
  std::vector<const char*> names{"_NET_WM_STATE"};
  names.insert(names.end(), states.begin(), states.end());
  const std::vector<xcb_atom_t> atoms = InternAtoms(connection, names);
  // One atom that could not be had leaves the property untouched rather than partly extended.
  if (std::find(atoms.begin(), atoms.end(), xcb_atom_t{XCB_ATOM_NONE}) != atoms.end()) return;
  const xcb_atom_t netWmState = atoms.front();

  std::vector<xcb_atom_t> value;
  const XcbReply<xcb_get_property_reply_t> current(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, netWmState, XCB_ATOM_ATOM, 0, 1024),
      nullptr));
  // A window without the property answers with format 0, and the list then starts empty. The
  // length is in bytes, four to an atom: 8 bytes give two states.
  if (current && current->format == 32) {
    const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
    value.assign(held, held + xcb_get_property_value_length(current.get()) / 4);
  }
  for (auto atom = atoms.begin() + 1; atom != atoms.end(); ++atom)
    if (std::find(value.begin(), value.end(), *atom) == value.end()) value.push_back(*atom);
  // The write replaces the whole list, so the states held before had to be read into it first.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(value.size()), value.data());
  xcb_flush(connection);
}

void SetTransientFor(const QWindow& window, const QWindow& owner) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr || window.handle() == nullptr || owner.handle() == nullptr) return;
  const auto ownerId = static_cast<xcb_window_t>(owner.winId());
  // Replacing leaves exactly one owner, whatever the property named before.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
  xcb_flush(connection);
}

QString WindowManagerName() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return {};
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::vector<xcb_atom_t> atoms =
      InternAtoms(connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"});
  if (std::find(atoms.begin(), atoms.end(), xcb_atom_t{XCB_ATOM_NONE}) != atoms.end()) return {};
  const XcbReply<xcb_get_property_reply_t> check(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, screen->root, atoms[0], XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  // Exactly one window id, 4 bytes, is accepted; an absent property has format 0 and ends here.
  if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) != 4) return {};
  const xcb_window_t manager =
      *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
  // The length is asked for in 32-bit units: 64 of them are at most 256 bytes of name.
  const XcbReply<xcb_get_property_reply_t> name(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, manager, atoms[1], atoms[2], 0, 64), nullptr));
  if (!name || name->format != 8) return {};
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                           xcb_get_property_value_length(name.get()));
}

}  // namespace ldfo
