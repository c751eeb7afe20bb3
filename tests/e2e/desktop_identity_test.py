#!/usr/bin/env python3
"""End-to-end test of how the desktop knows the program: the name a taskbar, a task switcher
and a screen reader list it by ("Ld & Fo"), while the title bar shows the window's own title,
and the legacy X11 names in the encodings old tools read.

  desktop_identity_test.py --program build/ldfo --openbox-config tests/e2e/openbox-rc.xml
"""
import re

import accessibility as a11y
import e2e_test
from desktop_session import run_main, script_arguments, wait_for
from e2e_test import BOX_CAPTION, CALCULATE, MAIN_TITLE, Run, by_key, check

APPLICATION_TITLE = BOX_CAPTION
# The main window's title in COMPOUND_TEXT: ISO 8859-5 designated into the right half (ESC - L),
# then the Cyrillic letters in it and the ASCII ones as they are.
TITLE_COMPOUND_TEXT = b"\x1b-L\xc0\xd0\xe1\xe7\xf1\xe2 Ld \xd8 Fo"


def typed_property(desktop, window, name):
    """(type, value as xprop decodes it in the desktop's UTF-8 locale); (None, None) unset."""
    out = desktop.tool(["xprop", "-id", str(window), name], check=False).strip()
    found = re.match(r"^%s\((\w+)\) = \"(.*)\"$" % re.escape(name), out)
    if not found:
        return None, None
    return found.group(1), re.sub(r"\\(.)", r"\1", found.group(2))


def raw_bytes(desktop, window, name):
    """The property's bytes as the X server holds them."""
    out = desktop.tool(["xprop", "-id", str(window), "-f", name, "8x", name])
    return bytes(int(v, 16) for v in re.findall(r"0x([0-9a-f]+)", out.split("=", 1)[1]))


def check_names(desktop, window, title, what):
    icon_type, icon_name = typed_property(desktop, window, "_NET_WM_ICON_NAME")
    check((icon_type, icon_name) == ("UTF8_STRING", APPLICATION_TITLE),
          "%s: _NET_WM_ICON_NAME %s %r" % (what, icon_type, icon_name))
    legacy_type, legacy_icon = typed_property(desktop, window, "WM_ICON_NAME")
    check((legacy_type, legacy_icon) == ("STRING", APPLICATION_TITLE),
          "%s: WM_ICON_NAME %s %r, Latin-1 text as STRING" % (what, legacy_type, legacy_icon))
    name_type, name = typed_property(desktop, window, "_NET_WM_NAME")
    check((name_type, name) == ("UTF8_STRING", title),
          "%s: title bar _NET_WM_NAME %r" % (what, name))
    # openbox records what it shows for the window: the title in its frame, the icon name
    # where it lists the window minimized (its Alt+Tab list and its client-list menu).
    visible = desktop.string_property(window, "_NET_WM_VISIBLE_ICON_NAME")
    check(visible == [APPLICATION_TITLE], "%s: openbox shows the icon name %r" % (what, visible))


def main():
    program, openbox_config = script_arguments(__doc__)
    with a11y.screen_reader_desktop(openbox_config) as desktop:
        # LC_NUMERIC names a locale this machine need not have generated: the C library then
        # falls back to "C" altogether, and the legacy names must still come out right.
        print("The main window's names (LC_NUMERIC=ru_RU.UTF-8)")
        run = Run(desktop, program, "ru_RU.UTF-8")
        check_names(desktop, run.window, MAIN_TITLE, "main window")
        wm_type, wm_name = typed_property(desktop, run.window, "WM_NAME")
        check((wm_type, wm_name) == ("COMPOUND_TEXT", MAIN_TITLE),
              "WM_NAME %s reads %r" % (wm_type, wm_name))
        check(raw_bytes(desktop, run.window, "WM_NAME") == TITLE_COMPOUND_TEXT,
              "WM_NAME holds ISO 8859-5 under its escape, not UTF-8 bytes")
        check(run.app.name == APPLICATION_TITLE,
              "the accessibility bus lists the application as %r" % run.app.name)
        check(run.frame.name == MAIN_TITLE, "and its window as %r" % run.frame.name)

        print("The error box's names")
        run.set_field(1, "abc")
        desktop.click(run.window, *CALCULATE)
        box = run.wait_box()
        check_names(desktop, box, BOX_CAPTION, "error box")
        wm_type, wm_name = typed_property(desktop, box, "WM_NAME")
        check((wm_type, wm_name) == ("STRING", BOX_CAPTION), "box WM_NAME %s %r" %
              (wm_type, wm_name))
        by_key("Escape")(run, box, None)
        run.wait_no_box()

        print("Minimized, the taskbar entry")
        desktop.tool(["xdotool", "windowminimize", str(run.window)])
        wait_for("the window to be minimized", lambda: desktop.wm_state(run.window) == "Iconic")
        check_names(desktop, run.window, MAIN_TITLE, "minimized")
        desktop.activate(run.window)
        wait_for("the window to be restored", lambda: desktop.wm_state(run.window) == "Normal")
        desktop.key("alt+F4")
        check(run.end() == 0, "Alt+F4 ends the program")
    print("identity: %d checks passed" % e2e_test.checks)
    return 0


if __name__ == "__main__":
    run_main(main)
