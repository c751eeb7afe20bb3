#!/usr/bin/env python3
"""End-to-end test of what the keyboard, the focus and a screen reader meet: the caret and the
selection of a field and of the result box when the focus goes and comes back, the error box's
title bar, OK button and Tab, the window, the picture and the result as AT-SPI presents them
(a listener on the accessibility bus hears each new result without the focus moving), a long
message read to the character, and the Enter keys held on Calculate.

  window_access_test.py --program build/ldfo --openbox-config tests/e2e/openbox-rc.xml
"""
import argparse
import os
import subprocess
import time

import accessibility as a11y
from desktop_session import DesktopSession, Failure, run_main, wait_for
from e2e_test import (CALCULATE, DEFAULT_RESULT, EDIT, MAIN_TITLE, MEMO, SETTLE_SECONDS, Run,
                      check, lines)

PICTURE_NAME = "Схема измерительного генератора"
RESULT_BOX_NAME = "Результат"
DEFAULT_NOTICE = "Lкв =10,1 мГн; Fo =8861,738 кГц;"

# _MOTIF_WM_HINTS, as the Motif window manager defined them and every X11 desktop reads them.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x08, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40
# How long a box may stand on screen while a key is held and still not have had the key: the X
# server repeats a held key every 40 ms; six repeats, with the box's mapping and its focus, are
# more than any box needs to take one.
UNANSWERED_SECONDS = 0.25


class OtherWindow:
    """A window of another program, to switch to and back from."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.process = desktop.start("xmessage", ["xmessage", "-geometry", "+0+0",
                                                  "another program"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for("the other window", lambda: (lambda out: int(out.split()[0])
                                                            if out.split() else None)(
            desktop.tool(["xdotool", "search", "--onlyvisible", "--class", "Xmessage"],
                         check=False)))

    def visit(self, run):
        """Switches to the other window and back to the program's, as Alt+Tab would."""
        self.desktop.activate(self.window)
        wait_for("the other window to be active",
                 lambda: self.desktop.active_window() == self.window)
        # The program learns of it from the X server in its own time.
        wait_for("the program to see its window inactive", lambda: not a11y._states(
            run.frame).contains(a11y._pyatspi.STATE_ACTIVE))
        seen = selections(run)
        self.desktop.activate(run.window)
        wait_for("the main window to be active again",
                 lambda: self.desktop.active_window() == run.window and a11y._states(
                     run.frame).contains(a11y._pyatspi.STATE_ACTIVE))
        return seen


def selections(run):
    """Each text of the window: its caret and its selections, as (start, end) pairs."""
    single, memo = a11y.fields(run.frame)
    seen = []
    for accessible in single + [memo]:
        text = accessible.queryText()
        seen.append((text.caretOffset,
                     [tuple(text.getSelection(i)) for i in range(text.getNSelections())]))
    return seen


def field(run, number):
    return a11y.fields(run.frame)[0][number - 1]


def check_field_comes_back(run, other):
    desktop = run.desktop
    print("A field keeps its caret and selection while another window is active")
    # The caret at the end of C2's "360" with a click, the "0" selected with Shift+Left.
    desktop.click(run.window, *EDIT[2])
    desktop.key("End", "shift+Left")
    wait_for("C2's selection", lambda: selections(run)[1] == (2, [(2, 3)]))
    away = other.visit(run)
    check(away[1] == (2, []), "nothing shown selected while the window is away: %r" % (away[1],))
    back = selections(run)[1]
    check(back == (2, [(2, 3)]), "back in the window, C2 has caret and selection %r" % (back,))
    desktop.type_text("7")
    typed = wait_for("C2 to change", lambda: (lambda t: t if t != "360" else None)(
        a11y.text_of(field(run, 2))))
    check(typed == "367", "the next key replaces the selected 0 alone: C2 reads %r" % typed)
    desktop.click(run.window, *EDIT[2])
    desktop.key("End", "BackSpace", "0")
    wait_for("C2 to read 360 again", lambda: a11y.text_of(field(run, 2)) == "360")
    # The caret alone, placed with a click, stays where it was.
    desktop.click(run.window, *EDIT[5])
    desktop.key("Home", "Right", "Right")
    wait_for("F1's caret", lambda: selections(run)[4] == (2, []))
    other.visit(run)
    check(selections(run)[4] == (2, []), "F1's caret back at 2, nothing selected")
    desktop.key("ctrl+a")


def check_result_box_selection(run, other):
    desktop = run.desktop
    print("The result box shows its selection only while it has the focus")
    desktop.click(run.window, *CALCULATE)
    wait_for("the result", lambda: lines(run.memo_text()) == DEFAULT_RESULT)
    desktop.click(run.window, *MEMO)
    desktop.key("ctrl+End", "shift+Left", "shift+Left", "shift+Left")
    wait_for("a selection in the result box", lambda: selections(run)[6][1])
    caret, selected = selections(run)[6]
    away = other.visit(run)
    check(away[6] == (caret, []), "nothing shown selected in it while the window is away")
    check(selections(run)[6] == (caret, selected),
          "back in the window, the box has its selection %r again" % (selected,))
    desktop.click(run.window, *EDIT[1])
    wait_for("the focus in C1", lambda: a11y._states(field(run, 1)).contains(
        a11y._pyatspi.STATE_FOCUSED))
    check(selections(run)[6] == (caret, []),
          "with the focus in C1 the result box shows no selection, its caret stays at %d" % caret)


def motif_hints(desktop, window):
    value = desktop.property(window, "_MOTIF_WM_HINTS") or ""
    numbers = [int(v, 16) for v in value.replace(",", " ").split()]
    return numbers + [0] * (3 - len(numbers))


def ok_button_pixels(run, ok):
    extents = ok.queryComponent().getExtents(a11y._pyatspi.DESKTOP_COORDS)
    crop = "%dx%d+%d+%d" % (extents.width, extents.height, extents.x, extents.y)
    rgb = subprocess.run(["import", "-window", "root", "-crop", crop, "-depth", "8", "rgb:-"],
                         env=run.desktop.env, check=True, stdout=subprocess.PIPE).stdout
    return [tuple(rgb[i:i + 3]) for i in range(0, len(rgb) - 2, 3)]


def focused_in(accessible):
    """The buttons and texts inside that have the focus."""
    kinds = (a11y._pyatspi.ROLE_PUSH_BUTTON, a11y._pyatspi.ROLE_TEXT)
    return [d.name or d.getRoleName() for d in a11y._descendants(accessible)
            if a11y._role(d) in kinds and a11y._states(d).contains(a11y._pyatspi.STATE_FOCUSED)]


def check_error_box(run):
    desktop = run.desktop
    print("The error box: Close alone, OK with its caption only, Tab stays on OK")
    run.set_field(1, "abc")
    desktop.click(run.window, *CALCULATE)
    box = run.wait_box()
    alert = wait_for("the accessible alert", lambda: (lambda a: a[0] if a else None)(
        a11y.alerts(run.app)))
    flags, functions, decorations = motif_hints(desktop, box)[:3]
    check(functions & MWM_FUNC_CLOSE and not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
          "the box asks for Close and neither Minimize nor Maximize (functions 0x%x)" % functions)
    check(not decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
          "nor their buttons (decorations 0x%x)" % decorations)
    allowed = desktop.property(box, "_NET_WM_ALLOWED_ACTIONS") or ""
    check("MAXIMIZE" not in allowed, "the window manager offers no Maximize: %s" % allowed)

    contents = a11y.alert_contents(alert)
    ok = contents["button_objects"][0]
    green = [p for p in ok_button_pixels(run, ok) if p[1] > max(p[0], p[2]) + 40]
    check(not green, "OK shows no icon of the style's (%d green pixels)" % len(green))
    images = [d for d in a11y._descendants(alert) if a11y._role(d) == a11y._pyatspi.ROLE_IMAGE]
    check([i.name for i in images] == ["Error"], "the stop icon is named %r" %
          [i.name for i in images])

    wait_for("the box to have the focus", lambda: desktop.active_window() == box)
    wait_for("OK to have the focus", lambda: focused_in(alert) == ["OK"])
    for key in ("Tab", "Tab", "shift+Tab", "Tab"):
        desktop.key(key)
        run.settle()
        focused = focused_in(alert)
        check(focused == ["OK"] and run.boxes() == [box],
              "after %s the focus is still on %r" % (key, focused))

    # Openbox offers Minimize on every dialog whatever it asks for; the box must not vanish
    # with the main window and leave nothing on screen.
    # Openbox minimizes the box's main window with it, and writes both windows' states when it
    # has taken the request; now and then it writes them unchanged, leaving the box as it was,
    # and the request is made again.
    records = [desktop.watch(w, "WM_STATE", "_NET_WM_STATE") for w in (box, run.window)]
    for attempt in range(5):
        since = [len(r()) for r in records]
        desktop.tool(["xdotool", "windowminimize", str(box)])
        wait_for("openbox to take the request to minimize the box", lambda: any(
            "WM_STATE(" in r()[start:] for r, start in zip(records, since)))
        if any("Iconic" in r() for r in records):
            break
    check(any("Iconic" in r() for r in records), "openbox minimized the box (%d requests)"
          % (attempt + 1))
    def on_screen():
        return desktop.wm_state(box), desktop.wm_state(run.window), run.boxes() == [box]
    try:
        wait_for("the box back on screen", lambda: on_screen() == ("Normal", "Normal", True))
    except Failure:
        pass  # said by the check below, with what was seen
    seen = on_screen()
    check(seen == ("Normal", "Normal", True),
          "minimized, the box comes back at once with the main window: %r" % (seen,))
    wait_for("the box to have the focus", lambda: desktop.active_window() == box)
    desktop.key("Return")
    run.wait_no_box()
    wait_for("the main window to be active again", lambda: desktop.active_window() == run.window)
    check(run.process.poll() is None, "and OK dismisses it as before")
    run.set_field(1, "22")


class Listener:
    """What a screen reader hears: the events it registers for on the accessibility bus."""

    EVENTS = ("object:state-changed:showing", "object:text-changed:insert", "focus:")

    def __init__(self):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.heard = []
        for name in self.EVENTS:
            a11y._pyatspi.Registry.registerEventListener(self._hear, name)
        # The program learns of new listeners through the registry, in its own time.
        self.pump(SETTLE_SECONDS)

    def _hear(self, event):
        try:
            source = event.source
            self.heard.append((event.type, event.detail1, source.getRoleName(), source.name,
                               a11y._states(source).contains(a11y._pyatspi.STATE_FOCUSED)))
        except Exception:  # the object went away while being read
            self.heard.append((event.type, event.detail1, None, None, False))

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.02)

    def wait(self, what, condition):
        end = time.monotonic() + 30
        while time.monotonic() < end:
            self.pump(0.05)
            found = [h for h in self.heard if condition(h)]
            if found:
                return found
        raise Failure("timed out waiting to hear %s; heard %r" % (what, self.heard[-10:]))

    def close(self):
        for name in self.EVENTS:
            a11y._pyatspi.Registry.deregisterEventListener(self._hear, name)


def check_screen_reader(run):
    desktop = run.desktop
    print("As a screen reader presents the window")
    role = run.frame.getRoleName()
    check(run.frame.getRole() == a11y._pyatspi.ROLE_FRAME, "the main window is a %r" % role)
    _, memo = a11y.fields(run.frame)
    check(memo.name == RESULT_BOX_NAME, "the result box is named %r" % memo.name)
    pictures = [d for d in a11y._descendants(run.frame)
                if a11y._role(d) == a11y._pyatspi.ROLE_IMAGE]
    check([p.name for p in pictures] == [PICTURE_NAME], "the picture is named %r" %
          [p.name for p in pictures])
    description = pictures[0].description
    check(all(part in description for part in ("VT1", "VT2", "ZQ", "K1", "C1", "+12")),
          "and described: %r" % description[:80])

    print("After Calculate a listener hears Ld and Fo, the focus staying on Calculate")
    listener = Listener()
    try:
        run.focus_calculate()
        for press in range(2):  # the same result twice is heard twice
            listener.heard.clear()
            desktop.key("Return")
            heard = listener.wait("the result", lambda h: h[0] == "object:state-changed:showing"
                                  and h[1] == 1 and h[2] == "notification")
            check([h[3] for h in heard] == [DEFAULT_NOTICE],
                  "press %d: a notification shows %r" % (press + 1, [h[3] for h in heard]))
            check(run._focused_button() == "Расчёт", "the focus is still on Calculate")
            check(not [h for h in listener.heard if h[0].startswith("focus")],
                  "and no focus event came with it")
    finally:
        listener.close()


def check_long_message(run):
    desktop = run.desktop
    print("A message longer than the box's display blocks reads as the message itself")
    value = "x" * 9000
    message = "'%s' is not a valid floating point value." % value
    holder = desktop.claim_clipboard(value)
    desktop.click(run.window, *EDIT[3])
    desktop.key("ctrl+a", "ctrl+v")
    wait_for("C3 to hold the pasted text", lambda: a11y.text_of(field(run, 3)) == value)
    desktop.forget(holder)
    holder.terminate()
    holder.wait(timeout=10)
    desktop.click(run.window, *CALCULATE)
    run.wait_box()
    alert = wait_for("the accessible alert", lambda: (lambda a: a[0] if a else None)(
        a11y.alerts(run.app)))
    contents = a11y.alert_contents(alert)
    check(contents["texts"] == [message], "the box's text reads as the message (%d characters, "
          "no line breaks added)" % len(contents["texts"][0]))
    text = contents["text_objects"][0].queryText()
    check(text.characterCount == len(message), "%d characters" % text.characterCount)
    check(text.getText(4090, 4110) == message[4090:4110], "across the first cut too")
    check(alert.description == message, "the alert's description is the message")
    desktop.key("Escape")
    run.wait_no_box()
    run.set_field(3, "220")


def check_held_enter(run):
    desktop = run.desktop
    print("Enter and keypad Enter held on Calculate behave alike")
    run.set_field(1, "abc")
    run.focus_calculate()
    outcomes = {}
    for key in ("KP_Enter", "Return", "KP_Enter", "Return"):
        seen = {}
        most, appeared = run.hold(key, seen)
        run.settle()
        left = run.boxes()
        check(most <= 1 and appeared >= 1 and len(left) <= 1,
              "%s: %d boxes one after the other, never two at once, %d left after release"
              % (key, appeared, len(left)))
        if left:
            # The keyboard repeats the key 25 times a second: a box on screen for longer than a
            # few repeats before the release has had its answer, and must have gone with it.
            if left[0] in seen:
                shown = seen["released"] - seen[left[0]]
                check(shown < UNANSWERED_SECONDS, "%s: the box left came %.0f ms before the "
                      "release, too late for an answer" % (key, 1000 * shown))
            else:
                print("  (%s: the box left was first seen after the release)" % key)
            # The box the last repeat opened: it waits for its answer, and one key gives it.
            wait_for("the box to have the focus", lambda: desktop.active_window() == left[0])
            desktop.key("Escape")
            run.wait_no_box()
            run.settle()
            # No windows at all would say so too: the program must still run.
            check(run.process.poll() is None and run.boxes() == [],
                  "%s: the box left goes with one Esc, none after it" % key)
        wait_for("the main window to be active again",
                 lambda: desktop.active_window() == run.window)
        outcomes.setdefault(key, []).append(appeared)
    check(all(n >= 1 for n in outcomes["KP_Enter"] + outcomes["Return"]),
          "each held key clicks Calculate again and again, as Enter does: %r" % outcomes)
    run.set_field(1, "22")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--openbox-config", required=True)
    args = parser.parse_args()

    with DesktopSession(os.path.abspath(args.openbox_config)) as desktop:
        a11y.connect(desktop.env)
        run = Run(desktop, os.path.abspath(args.program), "ru_RU.UTF-8")
        check(run.frame.name == MAIN_TITLE, "the window %r on the accessibility bus"
              % run.frame.name)
        other = OtherWindow(desktop)
        desktop.activate(run.window)
        check_field_comes_back(run, other)
        check_result_box_selection(run, other)
        check_screen_reader(run)
        check_error_box(run)
        check_long_message(run)
        check_held_enter(run)
        expect_box_after = run.memo_text()
        desktop.key("alt+F4")
        code = run.end()
        check(code == 0, "the program ends with exit code %d" % code)
        check(lines(expect_box_after) == DEFAULT_RESULT, "with its result as before")

    print("end-to-end (access): all checks passed")
    return 0


if __name__ == "__main__":
    run_main(main)
