#include "ui/qt/shell/KeyRepeat.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
// The XKB header names a structure field "explicit", a keyword of C++.
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit

namespace ldfo {

bool UseDetectableKeyRepeat(const QGuiApplication& app) {
  const auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  // Qt has already enabled the XKB extension on its connection: it reads the keyboard through it.
  constexpr std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  const xcb_xkb_per_client_flags_cookie_t cookie =
      xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
  const std::unique_ptr<xcb_xkb_per_client_flags_reply_t, decltype(&std::free)> reply(
      xcb_xkb_per_client_flags_reply(connection, cookie, nullptr), &std::free);
  return reply != nullptr && (reply->value & flag) != 0;
}

}  // namespace ldfo
