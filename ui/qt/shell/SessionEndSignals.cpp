#include "ui/qt/shell/SessionEndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>

namespace ldfo {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The self-pipe: the handler writes into [1], the event loop reads [0]. -1 until made.
int pipeEnds[2] = {-1, -1};

extern "C" void OnSessionEndSignal(int) {
  // write() is async-signal-safe; errno belongs to whatever the thread was doing. A full pipe
  // already holds a byte that will close the window, so a failed write loses nothing.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
  errno = saved;
}

}  // namespace

void CatchSessionEndSignals() {
  if (pipeEnds[0] != -1) return;
  // Non-blocking at both ends: the handler must never wait, and the reader drains what is there.
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return;
  }
  struct sigaction action = {};
  action.sa_handler = &OnSessionEndSignal;
  sigemptyset(&action.sa_mask);
  // A signal must not make a system call of Qt's or the C library's fail with EINTR.
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

void CloseOnSessionEnd(QWidget& mainWindow) {
  if (pipeEnds[0] == -1) return;
  // Owned by the window: it goes with it.
  auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, &mainWindow);
  const QPointer<QWidget> window = &mainWindow;
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [window] {
    char bytes[64];
    while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    // Minimized or not, with an error box open or not: the window closes, and the program ends.
    if (window) window->close();
  });
}

}  // namespace ldfo
