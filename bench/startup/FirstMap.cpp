// Times a program from its start to its first mapped window and takes its peak memory. A window
// that only carries the taskbar entry does not count: it is mapped first and shows nothing.
//
//   first_map RUNS PROGRAM [PROGRAM...]
//
// Runs each program RUNS times, the programs taking turns so that a change in the machine's load
// touches all of them alike, on the X display of $DISPLAY, which must have no window manager:
// then a top-level window is a child of the root window and its mapping is reported to anyone
// who watches the root's substructure. Once the first window is mapped the program is asked to
// close it (WM_DELETE_WINDOW, as a window manager's close button does) and its peak resident set
// is read from the kernel when it has ended. Prints one line per run:
//
//   <program> <milliseconds to the first mapped window> <peak resident set in KiB>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Whether the window is one that carries a program's taskbar entry and shows nothing (ldfo
// names it by the role "application"): the window the user sees comes after it.
bool CarriesOnlyTheEntry(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t role) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, 0, window, role, XCB_ATOM_STRING, 0, 16),
                             nullptr),
      &std::free);
  if (!reply || reply->format != 8) return false;
  const std::string value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  return value == "application";
}

struct Measurement {
  double milliseconds = 0;
  long peakKiB = 0;
};

bool Measure(xcb_connection_t* connection, xcb_window_t root, const char* program,
             Measurement& result) {
  const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
  const xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");
  const xcb_atom_t role = Atom(connection, "WM_WINDOW_ROLE");
  char* argv[] = {const_cast<char*>(program), nullptr};

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::perror(program);
    return false;
  }
  xcb_window_t mapped = XCB_WINDOW_NONE;
  while (mapped == XCB_WINDOW_NONE) {
    const Reply<xcb_generic_event_t> event(xcb_wait_for_event(connection), &std::free);
    if (!event) return false;  // the display went away
    if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    if (map->event == root && !map->override_redirect &&
        !CarriesOnlyTheEntry(connection, map->window, role))
      mapped = map->window;
  }
  result.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

  xcb_client_message_event_t close{};
  close.response_type = XCB_CLIENT_MESSAGE;
  close.format = 32;
  close.window = mapped;
  close.type = protocols;
  close.data.data32[0] = deleteWindow;
  close.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, mapped, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&close));
  xcb_flush(connection);

  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  result.peakKiB = usage.ru_maxrss;  // Linux reports it in KiB
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", program, status);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM [PROGRAM...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  for (int run = 0; run < runs; ++run) {
    for (int p = 2; p < argc; ++p) {
      Measurement m;
      if (!Measure(connection, root, argv[p], m)) return 1;
      std::printf("%s %.1f %ld\n", argv[p], m.milliseconds, m.peakKiB);
      std::fflush(stdout);
    }
  }
  xcb_disconnect(connection);
  return 0;
}
