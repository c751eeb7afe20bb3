#!/usr/bin/env python3
"""End-to-end test of ldfo: the real program on a private X11 desktop (Xvfb, openbox, a D-Bus
session with its accessibility bus), driven with the keyboard and the mouse as a person would,
and read back through the clipboard and through AT-SPI as a screen reader reads it.

  e2e_test.py --program build/ldfo --build-dir build \
              --openbox-config tests/e2e/openbox-rc.xml [--screenshot docs/screenshot.png]

It starts and stops its own display server, window manager and buses; it needs no display and
never skips. Exit code 0 when everything the user should see was seen.
"""
import argparse
import configparser
import json
import os
import subprocess
import tempfile
import time

import accessibility as a11y
from desktop_session import WAIT_SECONDS, DesktopSession, Failure, run_main, wait_for

MAIN_TITLE = "Расчёт Ld и Fo"
BOX_CAPTION = "Ld & Fo"
CLIENT_SIZE = (438, 398)

# Centres of the controls in the main window's client area: left + width / 2 and
# top + height / 2 of each control's rectangle in the form.
EDIT = {1: (93, 13), 2: (93, 41), 3: (93, 69), 4: (215, 13), 5: (232, 41), 6: (232, 69)}
MEMO = (356, 40)
CALCULATE = (348, 380)
EXIT = (406, 380)


def lines(text):
    return text.replace("\r\n", "\n").replace("\r", "\n").split("\n")


# The cases of the calculation's own table (tests/calc/CalculateCases.h, written out as
# tests/calc/calculate_cases.json), which the Windows UI driver types into ldfo.exe too: the
# texts as typed, under a decimal comma, and the result box's lines or the box's message.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "calc",
                       "calculate_cases.json"), encoding="utf-8") as cases_file:
    CASES = {case["name"]: case for case in json.load(cases_file)}


def box_text(name):
    """The error box's text for a case that ends in an error: its message with the full stop."""
    return CASES[name]["outcome"].split(": ", 1)[1] + "."


DEFAULT_TEXTS = CASES["Defaults"]["texts"]
# The result box for the default texts, and for F1 = 1843,105 and F2 = 1843,406.
DEFAULT_RESULT = lines(CASES["Defaults"]["outcome"])
OTHER_TEXTS = CASES["Crystal1843kHz"]["texts"]
OTHER_RESULT = lines(CASES["Crystal1843kHz"]["outcome"])

# How long to watch for something that must not happen (a second box, a question before the
# end): a human would have seen it appear by then.
SETTLE_SECONDS = 1.0
# How long a key is held down: past the X server's auto-repeat delay (660 ms by default), with
# repeats at 25 per second after it.
HOLD_SECONDS = 1.5

checks = 0


def check(condition, message):
    global checks
    checks += 1
    if not condition:
        raise Failure(message)
    print("  ok: " + message)


class Run:
    """One start of the program, up to its end."""

    def __init__(self, desktop, program, numeric_locale, env=None):
        self.desktop = desktop
        # Qt joins the accessibility bus only when asked to, or when a screen reader runs.
        env = dict(env or {}, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if numeric_locale:
            env["LC_NUMERIC"] = numeric_locale
        self._entry = None
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = desktop.start("ldfo", [program], env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        desktop.failure_notes.append(self._failure_note)
        self.window = wait_for("the main window", self._main_window)
        wait_for("the main window to be active", lambda: desktop.active_window() == self.window)
        self.app = a11y.application(self.process.pid)
        self.frame = a11y.main_window(self.app, MAIN_TITLE)

    def _failure_note(self):
        """Whether the program still runs, how it ended if not, and what it wrote."""
        code = self.process.poll()
        state = "still runs" if code is None else (
            "ended by signal %d" % -code if code < 0 else "ended with exit code %d" % code)
        return "--- ldfo (pid %d) %s; its output:\n%s" % (self.process.pid, state,
                                                         self.output()[-4000:])

    def _main_window(self):
        for window in self.desktop.windows(self.process.pid):
            if self.desktop.title(window) == MAIN_TITLE:
                return window
        return None

    def entry(self):
        """The window that carries the taskbar entry (role "application"), or None where the
        desktop lists the main window itself. It lives as long as the program, and is made before
        the main window, so it is known once the main window is."""
        if self._entry is None:
            for window in self.desktop.windows(self.process.pid):
                if window != self.window and self.desktop.string_property(
                        window, "WM_WINDOW_ROLE") == ["application"]:
                    self._entry = window
        return self._entry

    def boxes(self):
        entry = self.entry()
        return [w for w in self.desktop.windows(self.process.pid) if w not in (self.window, entry)]

    def field_texts(self):
        single, _ = a11y.fields(self.frame)
        return [a11y.text_of(f) for f in single]

    def memo_text(self):
        _, memo = a11y.fields(self.frame)
        return a11y.text_of(memo)

    def set_field(self, number, text):
        """Clicks into a field, selects its text and types the new one over it."""
        self.desktop.click(self.window, *EDIT[number])
        self.desktop.key("ctrl+a")
        if text:
            self.desktop.type_text(text)
        else:
            self.desktop.key("BackSpace")
        wait_for("field %d to read %r" % (number, text),
                 lambda: self.field_texts()[number - 1] == text, seen=self.field_texts)

    def copy_memo(self):
        """The result box's text through the clipboard: click into it, select all, copy."""
        holder = self.desktop.claim_clipboard("nothing copied yet")
        self.desktop.click(self.window, *MEMO)
        self.desktop.key("ctrl+a", "ctrl+c")
        copied = wait_for("the result box's text on the clipboard",
                          lambda: (lambda c: c if c != "nothing copied yet" else None)(
                              self.desktop.clipboard()))
        self.desktop.forget(holder)
        holder.wait(timeout=10)
        return copied

    def focus_calculate(self):
        """From the first field, Shift+Tab goes back to Calculate."""
        self.desktop.click(self.window, *EDIT[1])
        self.desktop.key("shift+Tab")
        wait_for("Calculate to have the focus", lambda: self._focused_button() == "Расчёт")

    def _focused_button(self):
        for d in a11y._descendants(self.frame):
            if a11y._role(d) == a11y._pyatspi.ROLE_PUSH_BUTTON and \
                    a11y._states(d).contains(a11y._pyatspi.STATE_FOCUSED):
                return d.name
        return None

    def hold(self, key, seen=None):
        """Holds a key down for HOLD_SECONDS, watching the boxes come and go: the most seen at
        once, and how many appeared one after the other. `seen`, when given, gets each box with
        the time it was first seen, and "released" with the time the key went up."""
        seen = {} if seen is None else seen
        self.desktop.key_down(key)
        most, appeared, previous = 0, 0, []
        end = time.monotonic() + HOLD_SECONDS
        while time.monotonic() < end:
            now = self.boxes()
            most = max(most, len(now))
            for box in now:
                if box not in previous:
                    appeared += 1
                    seen[box] = time.monotonic()
            previous = now
            time.sleep(0.02)
        self.desktop.key_up(key)
        seen["released"] = time.monotonic()
        return most, appeared

    def user_time(self):
        """The time of the last key or click the program has taken, in any of its windows: Qt
        stamps the window it reaches with the event's time (_NET_WM_USER_TIME)."""
        return max([0] + [t for w in [self.window] + self.boxes()
                          for t in self.desktop.cardinals(w, "_NET_WM_USER_TIME")[:1]])

    def settle(self):
        """Returns once the program has taken every key and click sent before: a Shift pressed
        after them has reached it, and a question on the accessibility bus, which it answers
        between events, has come back. What they made happen has happened by then, so a check
        that something did not happen is not made too early. Returns too if the program ended."""
        before = self.user_time()

        def taken():
            return self.process.poll() is not None or self.user_time() > before
        deadline = time.monotonic() + WAIT_SECONDS
        while not taken():
            if time.monotonic() > deadline:
                # Seen twice in some fifty runs under a load of 50 on 15 cores, right after a
                # held Enter: no Shift reached the program. Then the old second's wait stands in.
                print("  (no Shift reached the program in %.0f s: waiting %.0f s instead)"
                      % (WAIT_SECONDS, SETTLE_SECONDS))
                time.sleep(SETTLE_SECONDS)
                break
            # The Shift reaches the program only while one of its windows has the focus: between
            # a box's going and the main window's activation the focus is nobody's, and a Shift
            # pressed then is lost; it is pressed again until one arrives.
            if self.desktop.active_window() in [self.window] + self.boxes():
                self.desktop.key("shift")
                try:
                    wait_for("the Shift to reach the program", taken, timeout=2)
                except Failure:
                    pass
            else:
                time.sleep(0.05)
        if self.process.poll() is None:
            a11y._states(self.frame)
            # A box the program has opened is mapped by the window manager in its own time.
            wait_for("the boxes the program opened to be on screen",
                     lambda: len(self.boxes()) == len(a11y.alerts(self.app)))

    def wait_box(self):
        return wait_for("an error box", lambda: (lambda b: b[0] if len(b) == 1 else None)(
            self.boxes()))

    def wait_no_box(self):
        wait_for("the error box to go", lambda: not self.boxes())

    def end(self, timeout=30):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")
        self.desktop.forget(self.process)
        return code

    def output(self):
        self.log.seek(0)
        return self.log.read()


def read_box(run, box):
    """Everything the user and a screen reader learn from an error box."""
    desktop = run.desktop
    caption = desktop.title(box)
    transient = desktop.property(box, "WM_TRANSIENT_FOR")
    state = desktop.property(box, "_NET_WM_STATE") or ""
    alert = wait_for("the accessible alert", lambda: (lambda a: a[0] if a else None)(
        a11y.alerts(run.app)))
    contents = a11y.alert_contents(alert)
    # The text through the clipboard: Tab stays on OK, so a click gives the text the focus; then
    # select all and copy.
    holder = desktop.claim_clipboard("nothing copied yet")
    desktop.click_screen(*a11y.centre_on_screen(contents["text_objects"][0]))
    desktop.key("ctrl+a", "ctrl+c")
    copied = wait_for("the box's text on the clipboard",
                      lambda: (lambda c: c if c != "nothing copied yet" else None)(
                          desktop.clipboard()))
    desktop.forget(holder)
    holder.wait(timeout=10)
    desktop.key("shift+Tab")  # back to OK
    return {"caption": caption, "transient_for": transient, "state": state,
            "copied": copied, **contents}


def expect_box(run, text, dismiss):
    """An error box with the given text appears, alone, and goes the way `dismiss` says."""
    box = run.wait_box()
    seen = read_box(run, box)
    check(seen["caption"] == BOX_CAPTION, "box caption %r, '&' shown as is" % seen["caption"])
    check(seen["name"] == BOX_CAPTION, "screen reader names the alert %r" % seen["name"])
    check(seen["texts"] == [text], "screen reader reads %r" % seen["texts"])
    check(seen["description"] == text, "alert description %r" % seen["description"])
    check(seen["copied"] == text, "copied from the box: %r" % seen["copied"])
    check(seen["buttons"] == ["OK"], "one button, OK: %r" % seen["buttons"])
    check("_NET_WM_STATE_MODAL" in seen["state"], "the box is modal")
    check(seen["transient_for"] is not None and int(seen["transient_for"].split()[-1], 16)
          == run.window, "the box stands over the main window")
    dismiss(run, box, seen)
    run.wait_no_box()
    wait_for("the main window to be active again",
             lambda: run.desktop.active_window() == run.window)


def by_key(key):
    def dismiss(run, box, seen):
        run.desktop.key(key)
    dismiss.__name__ = key
    return dismiss


def by_ok_click(run, box, seen):
    run.desktop.click_screen(*a11y.centre_on_screen(seen["button_objects"][0]))


def by_window_manager_close(run, box, seen):
    # What the close button of the title bar and a taskbar's Close do: ask the window manager.
    run.desktop.tool(["wmctrl", "-i", "-c", hex(box)])


def crystal_icon():
    """The program's icon file decoded by ImageMagick, as the ARGB numbers X11 carries."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                        "ldfo.ico")
    rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
            for i in range(0, len(rgba), 4)]


def check_window(run, desktop_file):
    desktop = run.desktop
    print("The main window as the desktop sees it")
    wm_class = desktop.string_property(run.window, "WM_CLASS")
    entry = configparser.RawConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_file, encoding="utf-8")
    wm_class_key = entry["Desktop Entry"]["StartupWMClass"]
    check(wm_class is not None and len(wm_class) == 2 and wm_class[1] == wm_class_key,
          "WM_CLASS %r matches the desktop entry's StartupWMClass %r" % (wm_class, wm_class_key))
    check(entry["Desktop Entry"]["Name"] == BOX_CAPTION,
          "the taskbar names it %r" % entry["Desktop Entry"]["Name"])
    check(desktop.title(run.window) == MAIN_TITLE,
          "title bar %r, with nothing appended" % desktop.title(run.window))
    hints = desktop.tool(["xprop", "-id", str(run.window), "WM_NORMAL_HINTS"])
    size = "%d by %d" % CLIENT_SIZE
    check("minimum size: " + size in hints and "maximum size: " + size in hints,
          "fixed size hints %s" % size)
    _, _, width, height = desktop.geometry(run.window)
    check((width, height) == CLIENT_SIZE, "client area %dx%d" % (width, height))
    icons = desktop.icons(run.window)
    check((32, 32) in icons, "a 32x32 icon for the taskbar, of sizes %r" % sorted(icons))
    check(icons[(32, 32)] == crystal_icon(), "the icon is the crystal picture of ldfo.ico")
    pid = desktop.property(run.window, "_NET_WM_PID")
    check(pid == str(run.process.pid), "_NET_WM_PID %s" % pid)
    texts = run.field_texts()
    check(texts == DEFAULT_TEXTS, "default field texts %r" % texts)
    check(run.memo_text() == "", "the result box is empty at start")


def check_calculations(run, screenshot):
    desktop = run.desktop
    print("Calculations")
    desktop.click(run.window, *CALCULATE)
    wait_for("the result", lambda: run.memo_text() != "")
    check(lines(run.memo_text()) == DEFAULT_RESULT, "result read aloud %r" % run.memo_text())
    if screenshot:
        desktop.screenshot(run.window, screenshot)
        print("  screenshot: " + screenshot)
    copied = run.copy_memo()
    check(lines(copied) == DEFAULT_RESULT, "result copied %r" % copied)

    run.set_field(5, OTHER_TEXTS[4])
    run.set_field(6, OTHER_TEXTS[5])
    run.focus_calculate()
    desktop.key("Return")
    wait_for("the second result", lambda: lines(run.memo_text()) == OTHER_RESULT)
    check(lines(run.memo_text()) == OTHER_RESULT, "typed values give %r" % run.memo_text())
    run.set_field(5, DEFAULT_TEXTS[4])
    run.set_field(6, DEFAULT_TEXTS[5])
    desktop.click(run.window, *CALCULATE)
    wait_for("the first result again", lambda: lines(run.memo_text()) == DEFAULT_RESULT)


def check_errors(run):
    desktop = run.desktop
    print("A text that is not a number")
    run.set_field(1, CASES["NotANumber"]["texts"][0])
    message = box_text("NotANumber")
    before = run.memo_text()
    texts = run.field_texts()
    run.focus_calculate()
    # One box per press, whichever way Calculate is pressed and the box is dismissed.
    for press, dismiss in (("Return", by_key("Return")), ("space", by_key("Escape")),
                           ("mouse", by_ok_click), ("Return", by_key("alt+F4")),
                           ("space", by_window_manager_close)):
        if press == "mouse":
            desktop.click(run.window, *CALCULATE)
        else:
            desktop.key(press)
        expect_box(run, message, dismiss)
        check(run.memo_text() == before, "the result box kept its text")
        check(run.field_texts() == texts, "the fields kept their texts")
        check(run._focused_button() == "Расчёт", "the focus is back on Calculate")

    print("While a box is open, the window takes no input")
    desktop.key("Return")
    box = run.wait_box()
    desktop.click(run.window, *CALCULATE)
    desktop.click(run.window, *EXIT)
    run.settle()
    check(run.boxes() == [box], "still one box, and the program still running")
    check(run.process.poll() is None, "Exit did nothing while the box was open")
    desktop.key("Return")
    run.wait_no_box()

    print("Holding Space on Calculate, with a screen reader reading along")
    desktop.key_down("space")
    # A screen reader asks about the focus while keys go down; its questions keep the program
    # busy just when the keyboard's repeats arrive.
    boxes_while_held, end = [], time.monotonic() + HOLD_SECONDS
    while time.monotonic() < end:
        for _ in range(5):
            run._focused_button()
        boxes_while_held += run.boxes()
    check(boxes_while_held == [], "no box while Space is held")
    desktop.key_up("space")
    box = run.wait_box()
    run.settle()
    check(run.boxes() == [box], "one box after Space is let go")
    desktop.key("Escape")
    run.wait_no_box()
    run.settle()
    check(run.boxes() == [], "and no second one after it")

    print("Holding Enter on Calculate")
    most, appeared = run.hold("Return")
    check(most <= 1, "never two boxes at once (%d boxes seen while held)" % appeared)
    check(appeared >= 1, "the held key showed its box")
    # A box the last repeat opened goes with Esc, once it has the focus.
    def escape_until_no_box():
        if not run.boxes():
            return True
        if desktop.active_window() in run.boxes():
            desktop.key("Escape")
        return False
    wait_for("the last box of the held key to go", escape_until_no_box)
    wait_for("the main window to be active again",
             lambda: run.desktop.active_window() == run.window)

    print("Division by zero")
    run.set_field(1, DEFAULT_TEXTS[0])
    run.set_field(6, CASES["EqualFrequencies"]["texts"][5])  # F2 equal to F1
    run.focus_calculate()
    desktop.key("Return")
    expect_box(run, box_text("EqualFrequencies"), by_key("Return"))
    check(run.memo_text() == before, "the result box kept its text")
    run.set_field(6, DEFAULT_TEXTS[5])
    run.focus_calculate()
    desktop.key("space")
    wait_for("a calculation after the fault", lambda: lines(run.memo_text()) == DEFAULT_RESULT)
    check(run.boxes() == [], "the next calculation succeeds")


def check_minimize(run):
    desktop = run.desktop
    print("Minimize and restore")
    desktop.tool(["xdotool", "windowminimize", str(run.window)])
    wait_for("the window to be minimized", lambda: desktop.wm_state(run.window) == "Iconic")
    check(run.process.poll() is None, "minimized, the program runs on")
    desktop.activate(run.window)
    wait_for("the window to be restored", lambda: desktop.wm_state(run.window) == "Normal")
    check(lines(run.memo_text()) == DEFAULT_RESULT, "restored with its result")


def check_end(run, how):
    """The close was just asked for: the program ends with 0, no box asks anything first, and it
    has written nothing on its standard output or error, from its start to its end."""
    try:
        code = run.process.wait(timeout=SETTLE_SECONDS)
    except subprocess.TimeoutExpired:
        check(run.boxes() == [], "nothing asks before the end (%s)" % how)
        code = run.end()
    run.desktop.forget(run.process)
    check(code == 0, "%s ends the program with exit code %d" % (how, code))
    output = run.output()
    check(output == "", "and it wrote nothing on its standard output or error: %r" % output[:2000])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--build-dir", required=True,
                        help="the build tree, which holds the configured desktop entry")
    parser.add_argument("--openbox-config", required=True)
    parser.add_argument("--screenshot")
    args = parser.parse_args()

    entries = [f for f in os.listdir(args.build_dir) if f.endswith(".desktop")]
    if len(entries) != 1:
        raise Failure("expected one desktop entry in %s, found %s" % (args.build_dir, entries))
    desktop_file = os.path.join(args.build_dir, entries[0])

    with DesktopSession(os.path.abspath(args.openbox_config)) as desktop:
        a11y.connect(desktop.env)

        print("Start with a comma as the decimal separator (LC_NUMERIC=ru_RU.UTF-8)")
        run = Run(desktop, args.program, "ru_RU.UTF-8")
        check_window(run, desktop_file)
        check_calculations(run, args.screenshot)
        check_errors(run)
        check_minimize(run)
        desktop.activate(run.window)
        desktop.key("alt+F4")
        check_end(run, "Alt+F4")

        run = Run(desktop, args.program, "ru_RU.UTF-8")
        desktop.click(run.window, *EXIT)
        check_end(run, "the Exit button")

        run = Run(desktop, args.program, "ru_RU.UTF-8")
        # From the first field, Shift+Tab twice reaches Exit; Space presses it.
        desktop.key("shift+Tab", "shift+Tab", "space")
        check_end(run, "Exit by the keyboard")

        run = Run(desktop, args.program, "ru_RU.UTF-8")
        # The window menu: Alt+Space, then Up to its last entry, Close.
        desktop.key("alt+space")
        wait_for("the window menu", desktop.popup_menus)
        desktop.key("Up", "Return")
        check_end(run, "the window menu's Close")

        run = Run(desktop, args.program, "ru_RU.UTF-8")
        desktop.tool(["wmctrl", "-i", "-c", hex(run.window)])
        check_end(run, "Close from the taskbar")

        print("Start with a decimal point (no numeric locale): the comma texts are rejected")
        run = Run(desktop, args.program, None)
        desktop.click(run.window, *CALCULATE)
        expect_box(run, "'6,3' is not a valid floating point value.", by_key("Return"))
        check(run.memo_text() == "", "the result box stays empty")
        desktop.key("alt+F4")
        check_end(run, "Alt+F4")

    print("end-to-end: %d checks passed" % checks)
    return 0


if __name__ == "__main__":
    run_main(main)
