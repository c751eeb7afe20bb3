#!/usr/bin/env python3
"""Runs one Windows program of the cross-built tree on a Windows desktop of its own: a private
copy of the tree's Wine prefix, a private X server (Xvfb) and Wine's virtual desktop in it, so
that tests which show windows need no display, share nothing with each other and leave the
tree's prefix as it was.

  wine_desktop.py --template PREFIX --work DIR [--screen 1280x1024] [--timeout S] \\
                  -- PROGRAM.exe [ARGS...]

The program's exit code is this script's exit code. An argument that is an absolute Unix path,
or an option whose value is one (--name=/path), reaches the program as the same path on drive
Z:, where Wine shows the Unix file system.

Why Wine's virtual desktop, and no X window manager: inside it Wine itself does what Windows
does, drawing the title bars and frames, keeping the z-order, the activation and the focus, and
handing input to the window under the mouse or with the focus. The windows are then Windows
windows all through (GetWindowRect includes their frames, the system menu is Windows' own), and
nothing depends on which X window manager happens to run or how fast it answers.

The copy of the prefix is made of hard links (Wine never writes into its installed files), with
the registry files copied, since the private prefix's registry is changed: the desktop is set to
the virtual one, and the tests change the regional settings. Everything started here is stopped
again by process id, and the copy removed, whatever happens.
"""
import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import time

WINE = "/usr/lib/wine/wine64"
# The program and every Windows process it leads to run without address-space randomization, as
# tests/wine/wine-run.sh explains: Debian's Wine has no preloader, and a randomized heap of its
# loader now and then covers the page Windows shares with every process, which ends the program
# before it runs.
NO_RANDOMIZATION = ["setarch", "-R"]
WINESERVER = "/usr/lib/wine/wineserver64"
WINE_FONTS = "/usr/share/wine/fonts"
# Starting Xvfb and Wine's first process (the server, the desktop, the system services) takes a
# few seconds on an idle machine; the limits leave room for a loaded one.
START_SECONDS = 60


def fail(message):
    print("wine_desktop: " + message, file=sys.stderr)
    sys.exit(2)


def copy_prefix(template, prefix):
    if not os.path.exists(os.path.join(template, "system.reg")):
        fail("%s is not a Wine prefix (run the wine.prefix test first)" % template)
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run(["cp", "-al", template, prefix], check=True)
    for name in os.listdir(prefix):
        if name.endswith(".reg") or name.endswith(".lock"):
            path = os.path.join(prefix, name)
            os.unlink(path)
            shutil.copy2(os.path.join(template, name), path)


def add_wine_fonts(prefix):
    """Wine's own fonts (Debian's fonts-wine: Marlett, whose glyphs are the title bar's buttons,
    and Tahoma, the dialogs' font) linked into the copy's Fonts folder, where Debian's Wine looks
    for the fonts of a Windows system; without them the title bar shows the letters its buttons
    are coded as."""
    fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
    os.makedirs(fonts, exist_ok=True)
    if not os.path.isdir(WINE_FONTS):
        return
    for name in os.listdir(WINE_FONTS):
        target = os.path.join(fonts, name)
        if not os.path.exists(target):
            os.symlink(os.path.join(WINE_FONTS, name), target)


def use_virtual_desktop(prefix, width, height):
    """Every program of the prefix opens on one virtual desktop of the screen's size. Written
    into the user's registry file before any Wine process reads it, in Wine's own text format."""
    stamp = int(time.time())
    with open(os.path.join(prefix, "user.reg"), "a", encoding="utf-8", newline="\n") as reg:
        reg.write('\n[Software\\\\Wine\\\\Explorer] %d\n"Desktop"="Default"\n' % stamp)
        reg.write('\n[Software\\\\Wine\\\\Explorer\\\\Desktops] %d\n"Default"="%dx%d"\n'
                  % (stamp, width, height))


def end_with_parent():
    """In the child before it runs: the kernel ends it when this script dies, however it dies
    (a CTest time-out kills it without a word)."""
    import ctypes
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def start_xvfb(screen, directory):
    read_end, write_end = os.pipe()
    log = open(os.path.join(directory, "xvfb.log"), "w")
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen + "x24",
                             "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_end,), stdout=log, stderr=log,
                            start_new_session=True, preexec_fn=end_with_parent)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + START_SECONDS
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            break
        chunk = os.read(read_end, 64)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        stop(xvfb)
        fail("Xvfb did not start; its log is in %s" % directory)
    return xvfb, ":" + number.decode().strip()


def stop(process, seconds=10):
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def dos_path(argument):
    """/a/b -> Z:\\a\\b, and --name=/a/b -> --name=Z:\\a\\b; other arguments unchanged."""
    match = re.match(r"^(--[\w-]+=)?(/.*)$", argument)
    if not match:
        return argument
    return (match.group(1) or "") + "Z:" + match.group(2).replace("/", "\\")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--template", required=True, help="the tree's Wine prefix")
    parser.add_argument("--work", required=True, help="a directory of this test's own")
    parser.add_argument("--screen", default="1280x1024")
    parser.add_argument("--timeout", type=float, default=600)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        fail("no program given")
    width, height = (int(n) for n in args.screen.split("x"))

    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    prefix = os.path.join(work, "prefix")
    copy_prefix(os.path.abspath(args.template), prefix)
    use_virtual_desktop(prefix, width, height)
    add_wine_fonts(prefix)

    env = {
        "PATH": "/usr/bin:/bin",
        "HOME": work,
        "WINEPREFIX": prefix,
        "WINEARCH": "win64",
        "WINEDEBUG": os.environ.get("WINEDEBUG", "-all"),
        "WINEDLLOVERRIDES": "mscoree,mshtml=",
        "LC_ALL": "C.UTF-8",
    }
    # Stopped by a signal, the script still takes down what it started.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, lambda n, frame: sys.exit(128 + n))
    xvfb = program = None
    code = 1
    try:
        xvfb, env["DISPLAY"] = start_xvfb(args.screen, work)
        program = subprocess.Popen(NO_RANDOMIZATION + [WINE] + [dos_path(a) for a in command],
                                   env=env,
                                   stdin=subprocess.DEVNULL, start_new_session=True,
                                   preexec_fn=end_with_parent)
        try:
            code = program.wait(timeout=args.timeout)
        except subprocess.TimeoutExpired:
            print("wine_desktop: %s still running after %.0f s; stopped" %
                  (command[0], args.timeout), file=sys.stderr)
            code = 1
    finally:
        stop(program)
        # The prefix's server and every Windows process still in it (the desktop, the services).
        subprocess.run([WINESERVER, "-k"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, "-w"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=START_SECONDS)
        stop(xvfb)
        shutil.rmtree(prefix, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main())
