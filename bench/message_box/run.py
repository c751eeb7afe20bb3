#!/usr/bin/env python3
"""What a 10 MB text in an input field costs: the real program on the end-to-end test's private
desktop (Xvfb, openbox, D-Bus, the accessibility bus), the text pasted into C1 from the
clipboard as a user would paste it, then Calculate pressed.

  bench/message_box/run.py --program build/ldfo [--megabytes 10] [--runs 3]
  bench/message_box/run.py --program old/ldfo --program build/ldfo [...]

With two programs (an older build beside the new one) the runs take turns between them on the
one desktop, and the medians are printed for each with the ratio of the first to the second.
Prints, per run and as medians: the resident memory of the process at start, with the text in the
field and with the error box open; the share of a core the program uses idle with the focus in
the field (its caret blinking); the time from the paste to the field holding the text, from
one key typed into the field to the program answering again, and from pressing Calculate to
the box being mapped, by a click (the field repaints first, losing the focus) and by Enter with
the focus on Calculate. The resident memory is the field's text above all (with a line edit
that lays out its whole text, its layout too); what the box itself holds is measured on the
heap by error_box_bench. A measurement run by hand, not a test.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
import accessibility as a11y  # noqa: E402
from desktop_session import DesktopSession, wait_for  # noqa: E402

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
C1 = (93, 13)
CALCULATE = (348, 380)
MAIN_TITLE = "Расчёт Ld и Fo"


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    """The processor time the process has used so far, user and system."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_cpu_percent(pid, seconds=5.0):
    """The share of one core the process uses while nobody touches it, over `seconds`."""
    used, began = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - used) / (time.monotonic() - began)


def answering(field):
    """Returns once the program's event loop has answered a screen reader's question."""
    wait_for("the program to answer", lambda: field.queryText().characterCount >= 0, 120)


def one_run(desktop, program, text):
    env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LC_NUMERIC": "ru_RU.UTF-8"}
    process = desktop.start("ldfo", [program], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    window = wait_for("the main window", lambda: next(
        (w for w in desktop.windows(process.pid) if desktop.title(w) == MAIN_TITLE), None))
    # The window that carries the taskbar entry, where the desktop lists one, is no box.
    entry = [w for w in desktop.windows(process.pid) if w != window and
             desktop.string_property(w, "WM_WINDOW_ROLE") == ["application"]]

    def boxes():
        return [w for w in desktop.windows(process.pid) if w != window and w not in entry]
    app = a11y.application(process.pid)
    time.sleep(0.5)
    at_start = resident_kib(process.pid)

    field = a11y.fields(a11y.main_window(app, MAIN_TITLE))[0][0]
    holder = desktop.claim_clipboard(text)
    desktop.click(window, *C1)
    desktop.key("ctrl+a")
    began = time.monotonic()
    desktop.key("ctrl+v")
    # The paste is done when the field holds the whole text, as a screen reader counts it.
    def pasted():
        try:
            return field.queryText().characterCount == len(text)
        except Exception:  # busy beyond the bus's time-out
            return False
    wait_for("the pasted text", pasted, 300)
    paste = time.monotonic() - began
    desktop.forget(holder)
    holder.terminate()
    holder.wait(timeout=10)
    time.sleep(0.5)
    with_field = resident_kib(process.pid)
    # The focus in the field, its caret blinking: what the program costs while the user reads.
    idle = idle_cpu_percent(process.pid)

    began = time.monotonic()
    desktop.key("End")
    desktop.key("BackSpace")
    answering(field)
    keystroke = time.monotonic() - began

    def press_and_wait_box(press):
        began = time.monotonic()
        press()
        while not boxes():
            if time.monotonic() - began > 60:
                raise SystemExit("no box within a minute")
        return time.monotonic() - began

    # With the mouse: the field loses the focus to the button first, and repaints.
    time.sleep(0.5)
    before_box = resident_kib(process.pid)
    clicked = press_and_wait_box(lambda: desktop.click(window, *CALCULATE))
    time.sleep(0.5)
    with_box = resident_kib(process.pid)
    desktop.key("Escape")
    wait_for("the box to go", lambda: not boxes())
    answering(field)
    # With the keyboard, the focus on Calculate already: only the box stands between.
    entered = press_and_wait_box(lambda: desktop.key("Return"))
    desktop.key("Escape")
    wait_for("the box to go", lambda: not boxes())
    desktop.key("alt+F4")
    process.wait(timeout=30)
    desktop.forget(process)
    return {"start MiB": at_start / 1024, "field MiB": with_field / 1024,
            "box MiB": with_box / 1024, "RSS change with box MiB": (with_box - before_box) / 1024,
            "idle CPU %": idle, "paste s": paste, "keystroke s": keystroke, "box by click s": clicked,
            "box by Enter s": entered}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, action="append",
                        help="the program; twice to compare two builds in one run")
    parser.add_argument("--megabytes", type=float, default=10)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    # Letters and spaces, as a mistaken paste of a document brings them: words of eight letters.
    size = int(args.megabytes * 1000 * 1000)
    text = ("abcdefgh " * (size // 9 + 1))[:size]
    programs = [os.path.abspath(p) for p in args.program]
    rows = {p: [] for p in programs}
    with DesktopSession(os.path.abspath(os.path.join(TOP, "tests", "e2e", "openbox-rc.xml"))) \
            as desktop:
        a11y.connect(desktop.env)
        for run in range(args.runs):
            for program in programs:
                rows[program].append(one_run(desktop, program, text))
                print("run %d, %s: %s" % (run + 1, args.program[programs.index(program)],
                                          ", ".join("%s %.2f" % kv
                                                    for kv in rows[program][-1].items())))
    print("median of %d runs, %.1f MB text (UTF-16 in Qt: %.1f MiB):" %
          (args.runs, size / 1e6, 2 * size / 1048576))
    keys = list(rows[programs[0]][0])
    print("  %-24s" % "" + "".join("%12s" % ("program %d" % (i + 1)) for i in range(len(programs)))
          + ("%12s" % "ratio 1/2" if len(programs) == 2 else ""))
    for key in keys:
        medians = [statistics.median(r[key] for r in rows[p]) for p in programs]
        line = "  %-24s" % key + "".join("%12.3f" % m for m in medians)
        if len(programs) == 2 and medians[1] != 0:
            line += "%12.1f" % (medians[0] / medians[1])
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
