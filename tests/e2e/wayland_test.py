#!/usr/bin/env python3
"""End-to-end test of the window under a Wayland compositor, Debian's weston: the program as a
native Wayland client (Qt's wayland platform, no X11 display at all) opens with the app id
"ldfo" and its caption, a client area of 438 x 398, the focus in Edit1 with "22" selected;
Calculate by the keyboard gives the result, the error box appears and is dismissed, and Exit
ends the program with 0.

  wayland_test.py --program build/ldfo [--shots DIR]

Two weston sessions. The first on weston's headless backend, which draws into memory and has no
input devices: there the window's opening is checked (the app id and the title as the program
sends them to the compositor, the client area as the accessibility bus reports it) and a
screenshot is taken with weston-screenshooter, which weston offers only when started with
--debug. The keyboard needs a seat, which the headless backend lacks: the second session runs
weston's X11 backend on a private Xvfb display, whose keyboard xdotool drives and weston passes
on to its Wayland clients. In both the program's state is read as a screen reader reads it,
through AT-SPI, which works the same under Wayland.
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

import accessibility as a11y
import e2e_test
from desktop_session import DesktopSession, Failure, run_main, wait_for
from e2e_test import BOX_CAPTION, CLIENT_SIZE, DEFAULT_RESULT, MAIN_TITLE, check, lines

SOCKET = "wayland-ldfo"
# weston's own clients that would get in the way: the on-screen keyboard it starts for every
# text field, and the screen lock after a minute without input.
WESTON_INI = """[core]
idle-time=0

[input-method]
path=

[shell]
locking=false
"""


class WestonSession(DesktopSession):
    """A D-Bus session with the accessibility bus and weston on the backend given; for the X11
    backend, inside a private Xvfb display of its own."""

    def __init__(self, backend):
        super().__init__(openbox_config=None, screen="1024x768x24")
        self.backend = backend

    def _start(self):
        if self.backend == "x11":
            super()._start()  # Xvfb and the bus; weston in place of the window manager
            return
        # Headless: no display server at all, only the bus and the compositor.
        for tool in ("weston", "dbus-launch"):
            if subprocess.run(["which", tool], stdout=subprocess.DEVNULL).returncode != 0:
                raise Failure("%s is not installed (see tools/debian-packages.txt)" % tool)
        self.directory = tempfile.mkdtemp(prefix="ldfo-e2e-")
        env = dict(os.environ)
        for variable, name in (("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                               ("XDG_DATA_HOME", "data"), ("XDG_RUNTIME_DIR", "runtime")):
            path = os.path.join(self.directory, name)
            os.mkdir(path, 0o700)
            env[variable] = path
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
                     "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
                     "QT_STYLE_OVERRIDE", "AT_SPI_BUS_ADDRESS", "DESKTOP_STARTUP_ID",
                     "LC_ALL", "LC_NUMERIC", "LANGUAGE"):
            env.pop(name, None)
        env["LANG"] = "C.UTF-8"
        self.env = env
        self._start_bus()
        self._start_window_manager()

    def _start_window_manager(self):
        config = os.path.join(self.directory, "weston.ini")
        with open(config, "w") as f:
            f.write(WESTON_INI)
        backend = "headless-backend.so" if self.backend == "headless" else "x11-backend.so"
        self.start("weston", ["weston", "--backend=" + backend, "--use-pixman",
                              "--socket=" + SOCKET, "--width=1024", "--height=768",
                              "--config=" + config, "--debug"],
                   stdout=subprocess.DEVNULL,
                   stderr=open(os.path.join(self.directory, "weston.log"), "w"))
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], SOCKET)
        wait_for("weston's socket", lambda: os.path.exists(socket))
        self.env["WAYLAND_DISPLAY"] = SOCKET

    def screenshot_to(self, path):
        """The compositor's whole output, by weston-screenshooter, into path."""
        before = set(glob.glob(os.path.join(self.directory, "wayland-screenshot-*.png")))
        subprocess.run(["weston-screenshooter"], env=self.env, cwd=self.directory, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        made = set(glob.glob(os.path.join(self.directory, "wayland-screenshot-*.png"))) - before
        if len(made) != 1:
            raise Failure("weston-screenshooter wrote %r" % sorted(made))
        os.replace(made.pop(), path)


class WaylandRun:
    """One start of the program as a Wayland client, its protocol messages logged."""

    def __init__(self, session, program):
        self.session = session
        env = {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client",
               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LC_NUMERIC": "ru_RU.UTF-8"}
        self.log_path = os.path.join(session.directory, "ldfo.log")
        self.log = open(self.log_path, "w")
        # No X11 display: the program can only be a Wayland client.
        full = dict(session.env, **env)
        full.pop("DISPLAY", None)
        self.process = subprocess.Popen([program], env=full, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        session.processes.append(("ldfo", self.process))
        self.app = a11y.application(self.process.pid)
        self.frame = a11y.main_window(self.app, MAIN_TITLE)

    def requests(self, name):
        """The arguments of each request the program sent the compositor by that name."""
        with open(self.log_path, errors="replace") as f:
            return re.findall(r"-> \w+@\d+\.%s\((.*)\)$" % re.escape(name), f.read(), re.M)

    def field_texts(self):
        single, _ = a11y.fields(self.frame)
        return [a11y.text_of(f) for f in single]

    def memo_text(self):
        return a11y.text_of(a11y.fields(self.frame)[1])

    def focus(self):
        return a11y.focused_field(self.frame)

    def focused_button(self):
        for d in a11y._descendants(self.frame):
            if a11y._role(d) == a11y._pyatspi.ROLE_PUSH_BUTTON and \
                    a11y._states(d).contains(a11y._pyatspi.STATE_FOCUSED):
                return d.name
        return None

    def active(self):
        return a11y._states(self.frame).contains(a11y._pyatspi.STATE_ACTIVE)

    def end(self, timeout=30):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")
        self.session.forget(self.process)
        return code


def check_opening(run):
    check(run.requests("set_app_id") == ['"ldfo"'], "app id %r" % run.requests("set_app_id"))
    check(run.requests("set_title") == ['"%s"' % MAIN_TITLE], "title %r" %
          run.requests("set_title"))
    extents = run.frame.queryComponent().getExtents(a11y._pyatspi.WINDOW_COORDS)
    check((extents.width, extents.height) == CLIENT_SIZE,
          "client area %dx%d" % (extents.width, extents.height))


def keys(session, *names):
    session.tool(["xdotool", "key", "--delay", "30"] + list(names))


def headless(program, shots):
    print("weston, headless backend: the window opens")
    with WestonSession("headless") as session:
        a11y.connect(dict(session.env, DISPLAY=""))
        run = WaylandRun(session, program)
        check_opening(run)
        check(run.field_texts()[0] == "22", "Edit1 reads %r" % run.field_texts()[0])
        if shots:
            session.screenshot_to(os.path.join(shots, "wayland-headless.png"))
        # No seat, so no keyboard: the program is ended as a session's end ends it.
        run.process.terminate()
        check(run.end() == 0, "SIGTERM ends the program with 0")


def keyboard(program, shots):
    print("weston, X11 backend: the keyboard")
    with WestonSession("x11") as session:
        a11y.connect(session.env)
        run = WaylandRun(session, program)
        check_opening(run)
        wait_for("the focus in Edit1", lambda: run.focus()[0] == 1)
        check(run.focus() == (1, "22"), "the focus in Edit1 with its text selected: %r" %
              (run.focus(),))
        if shots:
            session.screenshot_to(os.path.join(shots, "wayland-x11.png"))

        print("Calculate by the keyboard")
        keys(session, "shift+Tab")  # from Edit1 back to Calculate
        wait_for("Calculate to have the focus", lambda: run.focused_button() == "Расчёт")
        keys(session, "Return")
        wait_for("the result", lambda: lines(run.memo_text()) == DEFAULT_RESULT)

        print("The error box")
        keys(session, "Tab")  # Calculate to Edit1, which selects its text
        wait_for("Edit1 to have the focus", lambda: run.focus() == (1, "22"))
        session.tool(["xdotool", "type", "--delay", "30", "abc"])
        wait_for("Edit1 to read abc", lambda: run.field_texts()[0] == "abc")
        keys(session, "shift+Tab")
        wait_for("Calculate to have the focus", lambda: run.focused_button() == "Расчёт")
        keys(session, "Return")
        alert = wait_for("the error box", lambda: (lambda a: a[0] if a else None)(
            a11y.alerts(run.app)))
        contents = a11y.alert_contents(alert)
        check(contents["name"] == BOX_CAPTION, "the box's caption %r" % contents["name"])
        check(contents["texts"] == ["'abc' is not a valid floating point value."],
              "the box says %r" % contents["texts"])
        if shots:
            session.screenshot_to(os.path.join(shots, "wayland-box.png"))
        # The box is announced as it shows; weston gives it the keyboard in its own time, and a
        # key before that would reach the main window, which the box holds back.
        wait_for("the box to have the keyboard", lambda: a11y._states(alert).contains(
            a11y._pyatspi.STATE_ACTIVE))
        keys(session, "Return")
        wait_for("the box to go", lambda: not a11y.alerts(run.app))
        check(lines(run.memo_text()) == DEFAULT_RESULT, "the result box is unchanged")

        print("Exit by the keyboard")
        # The window active again, with the focus back on Calculate; Shift+Tab goes to Exit,
        # Space presses it.
        wait_for("the main window to be active again", run.active)
        wait_for("Calculate to have the focus", lambda: run.focused_button() == "Расчёт")
        keys(session, "shift+Tab")
        wait_for("Exit to have the focus", lambda: run.focused_button() == "Выход")
        keys(session, "space")
        check(run.end() == 0, "Exit ends the program with 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--shots")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    # pyatspi stays on the first bus it joins: each session in a process of its own.
    mode = os.environ.get("LDFO_WAYLAND_PART")
    if mode == "headless":
        headless(program, args.shots)
    elif mode == "keyboard":
        keyboard(program, args.shots)
    else:
        for part in ("headless", "keyboard"):
            result = subprocess.run([sys.executable, __file__, "--program", program] +
                                    (["--shots", args.shots] if args.shots else []),
                                    env=dict(os.environ, LDFO_WAYLAND_PART=part))
            if result.returncode != 0:
                return result.returncode
        return 0
    print("wayland: %d checks passed" % e2e_test.checks)
    return 0


if __name__ == "__main__":
    run_main(main)
