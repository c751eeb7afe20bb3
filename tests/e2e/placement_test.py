#!/usr/bin/env python3
"""End-to-end test of where the main window opens: its outer frame, title bar included, centred
on the whole screen under openbox, on screens of several sizes and resolutions, and mapped
there at once rather than moved after it has appeared.

  placement_test.py --program build/ldfo --openbox-config tests/e2e/openbox-rc.xml
"""
import re

import subprocess

import e2e_test
from desktop_session import DesktopSession, run_main, script_arguments, wait_for
from e2e_test import CLIENT_SIZE, MAIN_TITLE, check

# (screen, dots per inch): an ordinary screen, a smaller one, the ordinary one at twice the
# resolution (nothing of the window scales with it), and one lower than the window's frame.
SCREENS = [("1280x1024x24", None), ("1024x768x24", None), ("1280x1024x24", 192),
           ("640x400x24", None)]


def check_placement(desktop, program, width, height):
    # Started without a screen reader: the accessibility bus joins one desktop per test process.
    process = desktop.start("ldfo", [program], env={"LC_NUMERIC": "ru_RU.UTF-8"},
                            stdout=subprocess.DEVNULL)
    window = wait_for("the main window", lambda: next(
        (w for w in desktop.windows(process.pid) if desktop.title(w) == MAIN_TITLE), None))
    wait_for("the main window to be active", lambda: desktop.active_window() == window)
    x, y, client_width, client_height = desktop.geometry(window)
    left, right, top, bottom = desktop.frame_extents(window)
    check((client_width, client_height) == CLIENT_SIZE,
          "client area %dx%d" % (client_width, client_height))
    check(top > 0, "openbox gives the window a title bar (frame %r)" % ((left, right, top, bottom),))
    outer_width, outer_height = client_width + left + right, client_height + top + bottom
    expected = (max((width - outer_width) // 2, 0), max((height - outer_height) // 2, 0))
    check((x - left, y - top) == expected,
          "outer frame %dx%d at %r, centred on %dx%d" % (outer_width, outer_height,
                                                        (x - left, y - top), width, height))
    # Where the window asked to be mapped (its position hint, the client area's corner with
    # static gravity) is where it is: openbox did not have to move it, and nothing jumped.
    hints = desktop.tool(["xprop", "-id", str(window), "WM_NORMAL_HINTS"])
    asked = re.search(r"user specified location: (-?\d+), (-?\d+)", hints)
    check(asked is not None and (int(asked.group(1)), int(asked.group(2))) == (x, y),
          "mapped where it stays: asked for %s, is at %r" % (asked and asked.groups(), (x, y)))
    desktop.key("alt+F4")
    check(process.wait(timeout=30) == 0, "Alt+F4 ends the program")
    desktop.forget(process)


def main():
    program, openbox_config = script_arguments(__doc__)
    for screen, dpi in SCREENS:
        width, height = (int(v) for v in screen.split("x")[:2])
        print("Screen %dx%d%s" % (width, height, " at %d dpi" % dpi if dpi else ""))
        with DesktopSession(openbox_config, screen=screen, dpi=dpi) \
                as desktop:
            check_placement(desktop, program, width, height)
    print("placement: %d checks passed" % e2e_test.checks)
    return 0


if __name__ == "__main__":
    run_main(main)
