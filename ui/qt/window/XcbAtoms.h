#pragma once
// What the program asks the X server itself, where Qt has no call for it: the window manager's
// frame, its name and the states a window asks for before it is mapped. xcb hands each reply
// over to be freed with free(), and every atom needs a round trip, so the names are asked for
// together. Written in the header, since the window and the shell, which do not link each
// other, both ask.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ldfo {

struct XcbFree {
  void operator()(void* p) const { std::free(p); }
};
// A reply or an event of xcb's, freed when it goes out of scope.
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// The atoms of the names, in their order, from one round trip; XCB_ATOM_NONE for a name the
// server did not answer.
inline std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection,
                                           const std::vector<const char*>& names) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  cookies.reserve(names.size());
  for (const char* name : names)
    cookies.push_back(
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
  std::vector<xcb_atom_t> atoms;
  atoms.reserve(names.size());
  for (const xcb_intern_atom_cookie_t cookie : cookies) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    atoms.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
  }
  return atoms;
}

}  // namespace ldfo
