#!/usr/bin/env python3
"""End-to-end test of what the error box shows of an unusual field text: a right-to-left value
inside the English sentence, read in the order the screen shows it, and a field of ten
megabytes, shown and copied whole.

  messages_test.py --program build/ldfo --openbox-config tests/e2e/openbox-rc.xml
"""

import accessibility as a11y
import e2e_test
from desktop_session import run_main, script_arguments, wait_for
from e2e_test import CALCULATE, EDIT, Run, by_key, check, expect_box, read_box

SENTENCE = "' is not a valid floating point value."
# Ten megabytes of words, as a mistaken paste of a document brings them.
BIG_TEXT = ("abcdefgh " * (10 * 1000 * 1000 // 9 + 1))[:10 * 1000 * 1000]


def paste_field(run, number, text):
    """Clicks into a field, selects its text and pastes the new one over it."""
    desktop = run.desktop
    holder = desktop.claim_clipboard(text)
    field = a11y.fields(run.frame)[0][number - 1]
    desktop.click(run.window, *EDIT[number])
    desktop.key("ctrl+a", "ctrl+v")

    def pasted():
        try:
            return field.queryText().characterCount == len(text)
        except Exception:  # busy beyond the bus's time-out with a long text
            return False
    wait_for("field %d to hold the pasted text" % number, pasted, timeout=120)
    desktop.forget(holder)
    holder.terminate()
    holder.wait(timeout=10)


def check_right_to_left(run, value):
    desktop = run.desktop
    message = "'" + value + SENTENCE
    print("A right-to-left value: %r" % value)
    paste_field(run, 1, value)
    desktop.click(run.window, *CALCULATE)
    run.wait_box()
    alert = wait_for("the accessible alert", lambda: (lambda a: a[0] if a else None)(
        a11y.alerts(run.app)))
    text = a11y.alert_contents(alert)["text_objects"][0].queryText()
    shown = text.getText(0, -1)
    # Where the screen puts the characters, read as a screen reader's review cursor reads them.
    def left(offset):
        return text.getCharacterExtents(offset, a11y._pyatspi.DESKTOP_COORDS)[0]
    opening, closing = 0, shown.index(SENTENCE)
    # The value's own order is Qt's to draw; the sentence's order around it is the program's.
    first, last = shown.index(value[0]), shown.rindex(value[-1])
    words = closing + 2  # the "i" of "is"
    check(left(opening) < min(left(first), left(last)),
          "the opening quote stands left of the value")
    check(max(left(first), left(last)) < left(closing) < left(words),
          "the value, then the closing quote, then the sentence, from left to right")
    check(left(words) < left(len(shown) - 1), "the full stop ends the line at the right")
    # What a screen reader reads and what is copied: the message as it is, without the marks.
    expect_box(run, message, by_key("Escape"))


def check_ten_megabytes(run):
    desktop = run.desktop
    print("A field of ten megabytes")
    paste_field(run, 1, BIG_TEXT)
    desktop.click(run.window, *CALCULATE)
    box = run.wait_box()
    wait_for("the box to have the focus", lambda: desktop.active_window() == box)
    x, y, width, height = desktop.geometry(box)
    check(x >= 0 and y >= 0 and x + width <= 1280 and y + height <= 1024,
          "the box fits on the screen: %dx%d at %d,%d" % (width, height, x, y))
    # Read aloud, described and copied whole: nothing shortened. (The harness's expect_box
    # would print the ten megabytes into the test's log three times over.)
    message = "'" + BIG_TEXT + SENTENCE
    seen = read_box(run, box)
    for what in ("texts", "description", "copied"):
        got = seen[what][0] if what == "texts" and len(seen[what]) == 1 else seen[what]
        check(got == message, "%s: all %d characters of the message (%d received)" %
              ({"texts": "screen reader reads", "description": "alert description",
                "copied": "copied from the box"}[what], len(message), len(got)))
    desktop.key("Escape")
    run.wait_no_box()


def main():
    program, openbox_config = script_arguments(__doc__)
    with a11y.screen_reader_desktop(openbox_config) as desktop:
        run = Run(desktop, program, "ru_RU.UTF-8")
        check_right_to_left(run, "שלום 22")
        check_right_to_left(run, "مرحبا، 7")
        check_ten_megabytes(run)
        desktop.key("alt+F4")
        check(run.end(timeout=120) == 0, "Alt+F4 ends the program")
    print("messages: %d checks passed" % e2e_test.checks)
    return 0


if __name__ == "__main__":
    run_main(main)
