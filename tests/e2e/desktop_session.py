"""A private X11 desktop for the end-to-end test: Xvfb, a D-Bus session bus with the
accessibility bus it starts on demand, and the openbox window manager; and the X tools a person's
hands and eyes stand for: xdotool, xprop, xwininfo, xclip and ImageMagick's import.

Everything it starts it stops again, by process id, whatever happens in between.
"""
import argparse
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Failure(Exception):
    """What the program did differs from what the user should see."""


# How long a desktop action may take before the test gives up waiting: starting a program,
# mapping a window, an accessibility query. Generous, since CI machines are shared and slow.
WAIT_SECONDS = 30.0
# How often a condition is looked at while waiting: often enough that the test does not crawl,
# rarely enough that the X server is not flooded with queries.
POLL_SECONDS = 0.05


def wait_for(what, condition, timeout=WAIT_SECONDS, seen=None):
    """Polls condition() until it returns something true, and returns that. On a time-out,
    seen(), when given, says what was there instead."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            instead = "" if seen is None else "; instead: %r" % (seen(),)
            raise Failure("timed out after %.0f s waiting for %s%s" % (timeout, what, instead))
        time.sleep(POLL_SECONDS)


def script_arguments(doc):
    """The program and the openbox configuration CTest gives each end-to-end script, as
    absolute paths: (program, openbox_config)."""
    parser = argparse.ArgumentParser(description=doc.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--openbox-config", required=True)
    args = parser.parse_args()
    return os.path.abspath(args.program), os.path.abspath(args.openbox_config)


def run_main(main):
    """Runs a test script's main(): its exit code, or 1 with the failure said."""
    try:
        sys.exit(main())
    except Failure as failure:
        print("FAIL: %s" % failure)
        sys.exit(1)


def stop_process(process, name):
    """Terminates a process we started, then kills it if it will not go."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        print("%s did not end on SIGTERM; killing it" % name)
        process.kill()
        process.wait(timeout=5)


class DesktopSession:
    """Xvfb + D-Bus session + openbox, as a context manager."""

    def __init__(self, openbox_config, screen="1280x1024x24", dpi=None):
        self.openbox_config = openbox_config
        self.screen = screen
        self.dpi = dpi
        self.processes = []  # (name, Popen), in the order started
        self.bus_pid = None
        self.directory = None
        self.env = None
        # What the tests' own parts have to say when one fails (a program's end and output).
        self.failure_notes = []
        # This process's own connection to the display, for what no tool tells (the pointer's
        # buttons); closed before the display server ends.
        self._xlib = None
        self._x_display = None

    # Starting and stopping.

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, exc_type, exc, traceback):
        if exc_type is not None and self.env is not None:
            # Where the focus was when the test gave up: most waits that time out wait on it.
            try:
                print(self.focus_report())
            except Exception as error:  # the display itself may be what failed
                print("--- focus: not known (%s)" % error)
            for note in self.failure_notes:
                print(note())
        if exc_type is not None and self.directory is not None:
            # What the display server and the window manager said, for the failure's report.
            for log in ("xvfb.log", "openbox.log"):
                path = os.path.join(self.directory, log)
                if os.path.exists(path) and os.path.getsize(path) > 0:
                    with open(path, errors="replace") as f:
                        print("--- %s\n%s" % (log, f.read()[-4000:]))
        if self._x_display is not None:
            self._xlib.XCloseDisplay(self._x_display)
            self._x_display = None
        for name, process in reversed(self.processes):
            stop_process(process, name)
        self.processes = []
        if self.bus_pid is not None:
            # The session bus; the accessibility bus launcher it started ends with it.
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.bus_pid = None
        if self.directory is not None:
            shutil.rmtree(self.directory, ignore_errors=True)
            self.directory = None
        return False

    def _start(self):
        for tool in ("Xvfb", "openbox", "dbus-launch", "xdotool", "xprop", "xwininfo", "xclip",
                     "import", "wmctrl"):
            if shutil.which(tool) is None:
                raise Failure("%s is not installed (see tools/debian-packages.txt)" % tool)
        self.directory = tempfile.mkdtemp(prefix="ldfo-e2e-")
        env = dict(os.environ)
        # Nothing of the user's own desktop: configuration, caches, runtime files, display.
        for variable, name in (("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                               ("XDG_DATA_HOME", "data"), ("XDG_RUNTIME_DIR", "runtime")):
            path = os.path.join(self.directory, name)
            os.mkdir(path, 0o700)
            env[variable] = path
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER",
                     "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
                     "QT_STYLE_OVERRIDE", "AT_SPI_BUS_ADDRESS", "DESKTOP_STARTUP_ID",
                     "LC_ALL", "LC_NUMERIC", "LANGUAGE"):
            env.pop(name, None)
        # A fixed locale for the desktop and its tools; a test run sets LC_NUMERIC itself.
        env["LANG"] = "C.UTF-8"
        env["DISPLAY"] = ":%d" % self._start_xvfb(env)
        self.env = env
        self._settle_keyboard()
        self._start_bus()
        self._start_window_manager()

    def _start_xvfb(self, env):
        # Xvfb picks a free display itself and writes its number to the descriptor given.
        read_end, write_end = os.pipe()
        try:
            dpi = ["-dpi", str(self.dpi)] if self.dpi else []
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-nolisten", "tcp", "-noreset"] + dpi,
                pass_fds=(write_end,), env=env, stdout=subprocess.DEVNULL,
                stderr=open(os.path.join(self.directory, "xvfb.log"), "w"))
            self.processes.append(("Xvfb", xvfb))
            os.close(write_end)
            write_end = None
            # The number and its newline may come in separate writes; the pipe stays open
            # until both have come, or Xvfb would fail writing into a closed pipe.
            received, deadline = b"", time.monotonic() + WAIT_SECONDS
            while not received.endswith(b"\n") and time.monotonic() < deadline:
                ready, _, _ = select.select([read_end], [], [], POLL_SECONDS)
                if ready:
                    chunk = os.read(read_end, 64)
                    if not chunk:
                        break
                    received += chunk
            number = received.decode().strip()
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        if not number.isdigit():
            raise Failure("Xvfb did not start")
        return int(number)

    def _settle_keyboard(self):
        # The X server's keyboard takes on the device that typed last: the first key xdotool
        # sends makes its test device that one, and every client told of the new keyboard
        # reloads its keymap. Openbox then lets go of its key bindings and takes them again, one
        # round trip after the other; a shortcut pressed meanwhile (the Alt+F4 of a test that
        # presses nothing before it) reaches the focused window instead. One key before the
        # window manager starts makes that change while no one listens; getmouselocation asks
        # the server on the same connection, so the key has been handled when the tool returns.
        self.tool(["xdotool", "key", "shift", "getmouselocation"])

    def _start_bus(self):
        output = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, check=True,
                                stdout=subprocess.PIPE, text=True, timeout=WAIT_SECONDS).stdout
        values = dict(re.findall(r"^(\w+)='?([^';\n]*)'?;?$", output, re.MULTILINE))
        self.bus_pid = int(values["DBUS_SESSION_BUS_PID"])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = values["DBUS_SESSION_BUS_ADDRESS"]

    def _start_window_manager(self):
        wm = subprocess.Popen(
            ["openbox", "--sm-disable", "--config-file", self.openbox_config], env=self.env,
            stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.directory, "openbox.log"), "w"))
        self.processes.append(("openbox", wm))
        wait_for("the window manager", lambda: "window id" in self.tool(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))

    def start(self, name, command, env=None, **kwargs):
        """Starts a process on this desktop; the session stops it at the end."""
        full_env = dict(self.env)
        full_env.update(env or {})
        process = subprocess.Popen(command, env=full_env, **kwargs)
        self.processes.append((name, process))
        return process

    def forget(self, process):
        self.processes = [(n, p) for n, p in self.processes if p is not process]

    # The tools.

    def tool(self, command, check=True, input=None):
        result = subprocess.run(command, env=self.env, input=input, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, timeout=WAIT_SECONDS)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(command), result.stderr.strip()))
        return result.stdout

    def key(self, *keys):
        """Presses keys on the keyboard, into whichever window has the focus."""
        self.tool(["xdotool", "key", "--clearmodifiers", "--delay", "30"] + list(keys))

    def key_down(self, key):
        self.tool(["xdotool", "keydown", key])

    def key_up(self, key):
        self.tool(["xdotool", "keyup", key])

    def type_text(self, text):
        self.tool(["xdotool", "type", "--clearmodifiers", "--delay", "30", text])

    def click(self, window, x, y):
        """A left click at (x, y) of the window's client area."""
        self.tool(["xdotool", "mousemove", "--window", str(window), str(x), str(y)])
        self.tool(["xdotool", "click", "1"])
        self.wait_buttons_up()

    def click_screen(self, x, y):
        self.tool(["xdotool", "mousemove", str(x), str(y)])
        self.tool(["xdotool", "click", "1"])
        self.wait_buttons_up()

    def wait_buttons_up(self):
        """Returns once the X server has taken the release of every mouse button pressed so far.
        Openbox's click-to-focus binding holds the pointer on a press in a window, until it has
        focused and raised the window and lets the press go on to it; the release waits
        meanwhile, while keys pass: keys sent before it would reach the program while the button
        is still down, and the press, coming after them, would undo what they did (a Ctrl+A's
        selection, for one). The server answers XQueryPointer with the buttons as it has taken
        them, the held release not yet among them."""
        wait_for("the mouse buttons to be up", lambda: not self._pointer_buttons(),
                 seen=lambda: "buttons 0x%x down" % self._pointer_buttons())

    def _pointer_buttons(self):
        if self._x_display is None:
            xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
            xlib.XOpenDisplay.restype = ctypes.c_void_p
            xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
            xlib.XDefaultRootWindow.restype = ctypes.c_ulong
            xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
            xlib.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [
                ctypes.POINTER(ctypes.c_ulong)] * 2 + [ctypes.POINTER(ctypes.c_int)] * 4 + [
                ctypes.POINTER(ctypes.c_uint)]
            xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
            display = xlib.XOpenDisplay(self.env["DISPLAY"].encode())
            if not display:
                raise Failure("cannot open the display %s" % self.env["DISPLAY"])
            self._xlib, self._x_display = xlib, display
        windows = [ctypes.c_ulong() for _ in range(2)]
        places = [ctypes.c_int() for _ in range(4)]
        mask = ctypes.c_uint()
        self._xlib.XQueryPointer(self._x_display, self._xlib.XDefaultRootWindow(self._x_display),
                                 *[ctypes.byref(w) for w in windows],
                                 *[ctypes.byref(p) for p in places], ctypes.byref(mask))
        # Button1Mask to Button5Mask.
        return mask.value & 0x1f00

    def focus_report(self):
        """The window manager's active window, the X server's input focus, and each window the
        window manager manages: its id, title, role, state and what it stands over."""
        def number(text):
            found = re.search(r"0x[0-9a-fA-F]+", text or "")
            return int(found.group(0), 16) if found else 0
        active = number(self.tool(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False))
        # xdotool's -f gives the focus as the server holds it, not the top-level it lies in.
        focus = self.tool(["xdotool", "getwindowfocus", "-f"], check=False).strip()
        focus_top = self.tool(["xdotool", "getwindowfocus"], check=False).strip()
        lines = ["--- focus: _NET_ACTIVE_WINDOW %d, X input focus %s (top-level %s)"
                 % (active, focus or "?", focus_top or "?")]
        clients = self.tool(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check=False)
        for window in [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", clients)]:
            pid = self.cardinals(window, "_NET_WM_PID")
            lines.append("    %d%s pid %s %r role %s %s %s transient for %d" % (
                window, " (active)" if window == active else "", pid[0] if pid else "?",
                self.title(window), self.string_property(window, "WM_WINDOW_ROLE"),
                self.wm_state(window), self.property(window, "_NET_WM_STATE") or "[]",
                number(self.property(window, "WM_TRANSIENT_FOR"))))
        return "\n".join(lines)

    def active_window(self):
        return int(self.tool(["xdotool", "getactivewindow"], check=False).strip() or 0)

    def activate(self, window):
        self.tool(["xdotool", "windowactivate", "--sync", str(window)])

    def windows(self, pid):
        """The mapped top-level windows of a process."""
        out = self.tool(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                         "--name", ".*"], check=False)
        return [int(w) for w in out.split()]

    def popup_menus(self):
        """The window manager's menus on screen (the window menu): mapped top-level windows of
        type _NET_WM_WINDOW_TYPE_POPUP_MENU. Openbox takes the keyboard before it maps one."""
        out = self.tool(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""],
                        check=False)
        return [int(w) for w in out.split()
                if "_NET_WM_WINDOW_TYPE_POPUP_MENU" in (self.property(int(w),
                                                                      "_NET_WM_WINDOW_TYPE") or "")]

    def watch(self, window, *names):
        """Records every value the window's properties take from now on; returns a function
        that gives the record so far, as xprop -spy prints it. Returns once the recording runs:
        a mark set on the window has been recorded."""
        path = os.path.join(self.directory, "watch-%d-%d.log" % (window, len(self.processes)))
        # xprop looks the names up once, as it starts: the mark must exist by then.
        mark = "_LDFO_TEST_WATCH"
        self.tool(["xprop", "-id", str(window), "-f", mark, "8s", "-set", mark, "before"])
        self.start("xprop -spy", ["xprop", "-spy", "-id", str(window), mark] + list(names),
                   stdout=open(path, "w"), stderr=subprocess.DEVNULL)

        def recorded():
            with open(path, errors="replace") as f:
                return f.read()
        # xprop prints the values first and asks for their changes after: a change made once it
        # has printed could still come before it asks. The mark's change, once printed, came after.
        wait_for("xprop to print the values", lambda: '"before"' in recorded())
        self.tool(["xprop", "-id", str(window), "-f", mark, "8s", "-set", mark, "watched"])
        wait_for("xprop to watch the window", lambda: '"watched"' in recorded())
        return recorded

    def property(self, window, name):
        """One property's value as xprop prints it, without its name; None when unset."""
        out = self.tool(["xprop", "-id", str(window), "-notype", name], check=False).strip()
        if not out or "not found" in out or "no such atom" in out:
            return None
        return out.split("=", 1)[1].strip() if "=" in out else out.split(":", 1)[1].strip()

    def string_property(self, window, name):
        value = self.property(window, name)
        if value is None:
            return None
        # xprop quotes strings and escapes '"' and '\' inside them.
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', value)
        return [re.sub(r"\\(.)", r"\1", s) for s in strings]

    def title(self, window):
        names = self.string_property(window, "_NET_WM_NAME")
        return names[0] if names else None

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self.tool(["xwininfo", "-id", str(window)])
        fields = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", out,
                                 re.MULTILINE))
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def cardinals(self, window, name):
        """A property of 32-bit numbers (CARDINAL[]) as a list of ints; [] when unset."""
        out = self.tool(["xprop", "-id", str(window), "-notype", "-f", name, "32c", "=$0+\\n",
                         name], check=False)
        value = out.split("=", 1)[1] if "=" in out else ""
        return [int(v) for v in value.replace(",", " ").split() if v.strip().isdigit()]

    def icons(self, window):
        """The window's icons (_NET_WM_ICON): {(width, height): [ARGB, ...]}."""
        values, found = self.cardinals(window, "_NET_WM_ICON"), {}
        while len(values) >= 2:
            width, height = values[0], values[1]
            found[(width, height)] = values[2:2 + width * height]
            values = values[2 + width * height:]
        return found

    def frame_extents(self, window):
        value = self.property(window, "_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value.split(",")) if value else (0, 0, 0, 0)

    def wm_state(self, window):
        out = self.tool(["xprop", "-id", str(window), "WM_STATE"], check=False)
        found = re.search(r"window state:\s*(\w+)", out)
        return found.group(1) if found else None

    def clipboard(self):
        return self.tool(["xclip", "-o", "-selection", "clipboard"], check=False)

    def claim_clipboard(self, marker):
        """Puts a marker on the clipboard, so that a copy can be told from what was there."""
        holder = self.start("xclip", ["xclip", "-quiet", "-i", "-selection", "clipboard"],
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, text=True)
        holder.stdin.write(marker)
        holder.stdin.close()
        wait_for("the clipboard marker", lambda: self.clipboard() == marker)
        return holder

    def screenshot(self, window, path):
        """The window with its frame, as the screen shows it, in a PNG file."""
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        crop = "%dx%d+%d+%d" % (width + left + right, height + top + bottom, x - left, y - top)
        self.tool(["import", "-window", "root", "-crop", crop, "+repage", path])
