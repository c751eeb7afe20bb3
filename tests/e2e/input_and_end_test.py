#!/usr/bin/env python3
"""End-to-end test of what comes into a field from the X11 desktop and of the ends a session
brings: a middle click pastes the first line of the X11 selection, Alt with a letter (Latin and
Cyrillic) types nothing while AltGr writes its characters, Ctrl+C in the error box copies the whole box, and SIGTERM, SIGHUP and
SIGINT close the window and end the program with 0, an error box open or not.

  input_and_end_test.py --program build/ldfo --openbox-config tests/e2e/openbox-rc.xml
"""
import signal
import subprocess

import accessibility as a11y
import e2e_test
from desktop_session import run_main, script_arguments, stop_process, wait_for
from e2e_test import BOX_CAPTION, CALCULATE, EDIT, Run, check, check_end

MARKER = "nothing copied yet"


def copied_after(desktop, *keys):
    """What the clipboard holds once the keys are pressed, told from a marker put there first."""
    holder = desktop.claim_clipboard(MARKER)
    desktop.key(*keys)
    copied = wait_for("a copy on the clipboard",
                      lambda: (lambda c: c if c != MARKER else None)(desktop.clipboard()))
    desktop.forget(holder)
    holder.wait(timeout=10)
    return copied


def check_middle_click_paste(run):
    print("A middle click pastes the first line of the X11 selection")
    desktop = run.desktop
    # F1 emptied first: selecting its text with the keyboard takes the primary selection.
    run.set_field(5, "")
    # What a terminal puts in the primary selection when a line is selected with its end.
    holder = desktop.start("xclip", ["xclip", "-quiet", "-i", "-selection", "primary"],
                           stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, text=True)
    holder.stdin.write("1843,105\n1844,8\n")
    holder.stdin.close()
    wait_for("the primary selection", lambda: desktop.tool(
        ["xclip", "-o", "-selection", "primary"], check=False) == "1843,105\n1844,8\n")
    # Into F1, which has the focus and is empty now.
    x, y = EDIT[5]
    desktop.tool(["xdotool", "mousemove", "--window", str(run.window), str(x), str(y)])
    desktop.tool(["xdotool", "click", "2"])
    wait_for("F1 to read the first line", lambda: run.field_texts()[4] == "1843,105")
    # A paste leaves the selection with its owner, which would hold it for ever.
    stop_process(holder, "xclip")
    desktop.forget(holder)


def check_alt_letters(run):
    print("Alt with a letter types nothing")
    desktop = run.desktop
    run.set_field(1, "22")
    desktop.key("End")
    # The Russian layout as a second group beside the US one, as a Russian user has it: xdotool
    # types a Cyrillic letter by switching to that group, which every key event carries. With
    # the US layout alone it would map the letter to a spare key for a moment and map it back;
    # the program, reading the new map only once it comes to the notice of the change, may find
    # the key unmapped again by then and type nothing, or something else.
    desktop.tool(["setxkbmap", "-layout", "us,ru"])
    try:
        desktop.key("alt+x", "alt+Cyrillic_ve", "alt+shift+x")
        # A plain letter afterwards shows the keys reached the field.
        desktop.key("Cyrillic_ve")
        wait_for("Edit1 to take the plain letter", lambda: run.field_texts()[0] != "22")
    finally:
        desktop.tool(["setxkbmap", "-layout", "us"])
    check(run.field_texts()[0] == "22в", "Edit1 reads %r after Alt+X, Alt+в, Alt+Shift+X, в" %
          run.field_texts()[0])


def check_altgr(run):
    print("AltGr is no Alt: the characters it writes go in")
    desktop = run.desktop
    run.set_field(1, "22")
    desktop.key("End")
    desktop.tool(["setxkbmap", "-layout", "de"])
    try:
        # On a German keyboard AltGr+Q writes "@" and AltGr+E the euro sign.
        desktop.tool(["xdotool", "keydown", "ISO_Level3_Shift", "key", "q", "key", "e",
                      "keyup", "ISO_Level3_Shift"])
        wait_for("Edit1 to take both", lambda: len(run.field_texts()[0]) >= 4)
    finally:
        desktop.tool(["setxkbmap", "-layout", "us"])
    check(run.field_texts()[0] == "22@€", "Edit1 reads %r after AltGr+Q, AltGr+E" %
          run.field_texts()[0])


def check_box_copies_itself(run):
    print("Ctrl+C in the error box copies the whole box")
    desktop = run.desktop
    run.set_field(1, "abc")
    desktop.click(run.window, *CALCULATE)
    box = run.wait_box()
    wait_for("the box to be active", lambda: desktop.active_window() == box)
    copied = copied_after(desktop, "ctrl+c")
    expected = ("---------------------------\n%s\n---------------------------\n"
                "'abc' is not a valid floating point value.\n"
                "---------------------------\nOK\n---------------------------\n" % BOX_CAPTION)
    check(copied == expected, "Ctrl+C on OK copies %r" % copied)
    check(run.boxes() == [box], "the box stays open")
    desktop.key("Return")
    run.wait_no_box()
    run.set_field(1, "22")


def check_signal_ends(desktop, program):
    for name in ("SIGTERM", "SIGHUP", "SIGINT"):
        print("%s closes the window and ends the program with 0" % name)
        run = Run(desktop, program, "ru_RU.UTF-8")
        run.process.send_signal(getattr(signal, name))
        check_end(run, name)

    print("SIGTERM with an error box open")
    run = Run(desktop, program, "ru_RU.UTF-8")
    run.set_field(6, "8862,729")
    desktop.click(run.window, *CALCULATE)
    run.wait_box()
    run.process.send_signal(signal.SIGTERM)
    check_end(run, "SIGTERM with the box open")

    print("SIGTERM while minimized")
    run = Run(desktop, program, "ru_RU.UTF-8")
    desktop.tool(["xdotool", "windowminimize", str(run.window)])
    wait_for("the window to be minimized", lambda: desktop.wm_state(run.window) == "Iconic")
    run.process.send_signal(signal.SIGTERM)
    check_end(run, "SIGTERM while minimized")


def main():
    program, openbox_config = script_arguments(__doc__)
    with a11y.screen_reader_desktop(openbox_config) as desktop:
        run = Run(desktop, program, "ru_RU.UTF-8")
        check_middle_click_paste(run)
        check_box_copies_itself(run)
        check_altgr(run)
        check_alt_letters(run)
        desktop.tool(["wmctrl", "-i", "-c", hex(run.window)])
        check_end(run, "Close from the taskbar")
        check_signal_ends(desktop, program)
    print("input and end: %d checks passed" % e2e_test.checks)
    return 0


if __name__ == "__main__":
    run_main(main)
