#!/usr/bin/env python3
"""End-to-end test of the program's taskbar entry on a desktop with a taskbar: exactly one entry,
"Ld & Fo" with the crystal icon, in the taskbar and in the window manager's task switcher, while
the title bar reads the window's caption; nothing else of the program on the screen or in the
pager; and what the taskbar does to the entry (activate, minimize, restore, close, and clicks on
its button) done to the main window.

  taskbar_test.py --program build/ldfo --openbox-config tests/e2e/openbox-rc.xml \
      --desktop tint2|xfce|lxqt [--shots DIR]

tint2 runs with openbox, LXQt's panel with openbox (as Debian's LXQt session has it), and Xfce's
panel with xfwm4. xfwm4 takes the Minimize button from a window that skips the taskbar, so there
the main window keeps its own entry under its title, as before the program had an entry window. The taskbars list the windows of the window manager's _NET_CLIENT_LIST that do
not ask to be skipped (_NET_WM_STATE_SKIP_TASKBAR); openbox's and xfwm4's Alt+Tab list the same
windows (xfwm4 also leaves out those that skip the pager). With --shots the screen is kept, with
the taskbar normal and minimized and the task switcher open, as PNG files in DIR.
"""
import argparse
import os
import shutil
import subprocess
import time

import accessibility as a11y
import e2e_test
from desktop_session import DesktopSession, Failure, run_main, stop_process, wait_for
from e2e_test import (BOX_CAPTION, CALCULATE, MAIN_TITLE, Run, by_key, check, check_end,
                      crystal_icon)

SCREEN = (1024, 768)

# A panel along the top with a task list and a pager, and no first-start question.
XFCE_PANEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
    <property name="plugin-2" type="string" value="pager"/>
  </property>
</channel>
"""

# LXQt's panel with its task bar and desktop switcher only: the other plugins want services
# (sound, mounts, a tray) that this desktop does not run.
LXQT_PANEL = """[General]
__userfile__=true

[panel1]
plugins=desktopswitch,taskbar
position=Top
desktop=0

[desktopswitch]
type=desktopswitch

[taskbar]
type=taskbar
"""


class PanelDesktop(DesktopSession):
    """The private desktop with a window manager and a panel of the kind asked for."""

    TOOLS = {"tint2": ("openbox", "tint2"), "xfce": ("xfwm4", "xfce4-panel"),
             "lxqt": ("openbox", "lxqt-panel")}

    def __init__(self, openbox_config, kind):
        super().__init__(openbox_config, screen="%dx%dx24" % SCREEN)
        self.kind = kind
        self.panel_window = None
        self.entry_button = None

    def _start_window_manager(self):
        manager, panel = self.TOOLS[self.kind]
        for tool in (manager, panel):
            if shutil.which(tool) is None:
                raise Failure("%s is not installed (see tools/debian-packages.txt)" % tool)
        if manager == "openbox":
            super()._start_window_manager()
        else:
            self.start("xfwm4", ["xfwm4", "--compositor=off", "--sm-client-disable"],
                       stdout=subprocess.DEVNULL,
                       stderr=open(os.path.join(self.directory, "xfwm4.log"), "w"))
            wait_for("the window manager", lambda: "window id" in self.tool(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))
        config = self.env["XDG_CONFIG_HOME"]
        if self.kind == "xfce":
            channel = os.path.join(config, "xfce4", "xfconf", "xfce-perchannel-xml")
            os.makedirs(channel, exist_ok=True)
            with open(os.path.join(channel, "xfce4-panel.xml"), "w") as f:
                f.write(XFCE_PANEL)
            command = ["xfce4-panel", "--disable-wm-check"]
        elif self.kind == "lxqt":
            os.makedirs(os.path.join(config, "lxqt"), exist_ok=True)
            with open(os.path.join(config, "lxqt", "panel.conf"), "w") as f:
                f.write(LXQT_PANEL)
            command = ["lxqt-panel"]
        else:
            command = ["tint2"]
        self.start(panel, command, stdout=subprocess.DEVNULL,
                   stderr=open(os.path.join(self.directory, "panel.log"), "w"))
        self.panel_window = wait_for("the panel", self._find_panel)

    def _find_panel(self):
        for window in self.client_list() + self._all_windows():
            types = self.property(window, "_NET_WM_WINDOW_TYPE") or ""
            if "_NET_WM_WINDOW_TYPE_DOCK" in types and self._viewable(window):
                return window
        return None

    def _all_windows(self):
        out = self.tool(["xdotool", "search", "--onlyvisible", "--name", ".*"], check=False)
        return [int(w) for w in out.split()]

    def _viewable(self, window):
        return "IsViewable" in self.tool(["xwininfo", "-id", str(window)], check=False)

    def client_list(self):
        """The windows the window manager manages (_NET_CLIENT_LIST), as taskbars read them."""
        out = self.tool(["xprop", "-root", "-notype", "_NET_CLIENT_LIST"], check=False)
        return [int(w, 16) for w in out.replace(",", " ").split() if w.startswith("0x")]

    def states(self, window):
        return (self.property(window, "_NET_WM_STATE") or "").replace(",", " ").split()

    def panel_geometry(self):
        x, y, width, height = self.geometry(self.panel_window)
        return x, y, width, height

    def screen_pixels(self, path=None):
        """The whole screen as RGB bytes; kept as a PNG at path when one is given."""
        if path:
            self.tool(["import", "-window", "root", path])
            source = path
        else:
            source = os.path.join(self.directory, "screen.png")
            self.tool(["import", "-window", "root", source])
        return subprocess.run(["convert", source, "-depth", "8", "rgb:-"], check=True,
                              stdout=subprocess.PIPE).stdout


def differing_outside(before, after, holes):
    """The pixels that differ between two screens outside the rectangles (x, y, w, h) given."""
    width, height = SCREEN
    changed = []
    for y in range(height):
        row = y * width * 3
        if before[row:row + width * 3] == after[row:row + width * 3]:
            continue
        for x in range(width):
            i = row + x * 3
            if before[i:i + 3] != after[i:i + 3] and not any(
                    hx <= x < hx + hw and hy <= y < hy + hh for hx, hy, hw, hh in holes):
                changed.append((x, y))
    return changed


def changed_box(before, after, area):
    """The bounding box (x, y, w, h) of the pixels that differ within area; None if none."""
    ax, ay, aw, ah = area
    width = SCREEN[0]
    xs, ys = [], []
    for y in range(ay, ay + ah):
        for x in range(ax, ax + aw):
            i = (y * width + x) * 3
            if before[i:i + 3] != after[i:i + 3]:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


class Shots:
    def __init__(self, directory, kind):
        self.directory, self.kind = directory, kind
        if directory:
            os.makedirs(directory, exist_ok=True)

    def path(self, what):
        return os.path.join(self.directory, "%s-%s.png" % (self.kind, what)) if self.directory \
            else None


def listed(desktop, run):
    """The program's windows a taskbar lists: in the client list, not skipping the taskbar."""
    ours = set(desktop.windows(run.process.pid)) | {run.window}
    entry = run.entry()
    if entry:
        ours.add(entry)
    return [w for w in desktop.client_list() if w in ours and
            "_NET_WM_STATE_SKIP_TASKBAR" not in desktop.states(w)]


def taskbar_window(desktop, run):
    """The window the taskbar lists for the program, with the name it should read: the entry's
    window, "Ld & Fo"; under xfwm4, which takes the Minimize button from a window that skips the
    taskbar, the main window itself, under its title."""
    if desktop.kind == "xfce":
        return run.window, MAIN_TITLE
    return run.entry(), BOX_CAPTION


def check_entry(desktop, run, before, shots):
    entry, name = taskbar_window(desktop, run)
    print("One taskbar entry, %r with the crystal icon" % name)
    if desktop.kind == "xfce":
        check(run.entry() is None, "under xfwm4 the main window carries its own entry")
    check(entry is not None, "the program has a window that carries its taskbar entry")
    entries = listed(desktop, run)
    check(entries == [entry], "the taskbar lists one window of the program: %r" %
          [desktop.title(w) for w in entries])
    check(desktop.title(entry) == name, "the entry reads %r" % desktop.title(entry))
    icons = desktop.icons(entry)
    check(icons.get((32, 32)) == crystal_icon(), "the entry's icon is the crystal picture")
    if entry != run.window:
        main_states = desktop.states(run.window)
        check("_NET_WM_STATE_SKIP_TASKBAR" in main_states and
              "_NET_WM_STATE_SKIP_PAGER" in main_states,
              "the main window skips the taskbar and the pager: %r" % main_states)
        transient = desktop.property(run.window, "WM_TRANSIENT_FOR")
        check(transient is not None and int(transient.split()[-1], 16) == entry,
              "the main window is the entry's transient (%s)" % transient)
        group = desktop.tool(["xprop", "-id", str(run.window), "WM_HINTS"])
        entry_group = desktop.tool(["xprop", "-id", str(entry), "WM_HINTS"])
        leader = [line for line in group.splitlines() if "window id" in line]
        check(leader and
              leader == [line for line in entry_group.splitlines() if "window id" in line],
              "the main window and the entry in one window group: %r" % leader)
    check(desktop.title(run.window) == MAIN_TITLE, "the title bar reads %r" %
          desktop.title(run.window))
    actions = desktop.property(run.window, "_NET_WM_ALLOWED_ACTIONS") or ""
    check("_NET_WM_ACTION_MINIMIZE" in actions, "the main window keeps its Minimize button")
    # The task switchers list what the taskbar lists; xfwm4 leaves out what skips the pager.
    switchable = [w for w in entries if "_NET_WM_STATE_SKIP_PAGER" not in desktop.states(w)]
    check(switchable == [entry], "the task switcher lists the entry alone")

    print("Nothing else of the program on the screen")
    after = desktop.screen_pixels(shots.path("taskbar"))
    left, right, top, bottom = desktop.frame_extents(run.window)
    x, y, width, height = desktop.geometry(run.window)
    holes = [(x - left, y - top, width + left + right, height + top + bottom),
             desktop.panel_geometry()]
    changed = differing_outside(before, after, holes)
    # The taskbar's button for the program: what the program's start changed in the panel's left
    # half (the right half holds a clock).
    px, py, pw, ph = desktop.panel_geometry()
    desktop.entry_button = changed_box(before, after, (px, py, pw // 2, ph))
    check(not changed, "the screen outside the main window and the panel is as it was "
          "(%d pixels changed, first %r)" % (len(changed), changed[:3]))
    number, selected = a11y.focused_field(run.frame)
    check((number, selected) == (1, "22"), "the focus in Edit1 with its text selected: %r" %
          ((number, selected),))
    windows = [child.name for child in a11y._children(run.app)]
    check(windows == [MAIN_TITLE], "a screen reader lists the main window alone: %r" % windows)


def check_switcher(desktop, run, shots):
    print("The task switcher: Alt+Tab activates the main window through the entry")
    # Something else active first, so that the switch has somewhere to go.
    other = desktop.start("xmessage", ["xmessage", "-geometry", "+20+600", "another window"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # xmessage sets no _NET_WM_PID: it is found by its class.
    other_window = wait_for("another window", lambda: next(iter(desktop.tool(
        ["xdotool", "search", "--onlyvisible", "--class", "xmessage"], check=False).split()),
        None))
    desktop.activate(other_window)
    desktop.key_down("alt")
    try:
        # Without --clearmodifiers, which would let go of the Alt held above.
        desktop.tool(["xdotool", "key", "Tab"])
        time.sleep(0.5)  # for the screenshot only: the switcher's list is drawn by now
        if shots.directory:
            desktop.tool(["import", "-window", "root", shots.path("switcher")])
    finally:
        desktop.key_up("alt")
    wait_for("the main window to be active", lambda: desktop.active_window() == run.window)
    stop_process(other, "xmessage")
    desktop.forget(other)
    wait_for("the main window to be active again", lambda: desktop.active_window() == run.window)
    number, selected = a11y.focused_field(run.frame)
    check((number, selected) == (1, "22"), "back in Edit1 as it was: %r" % ((number, selected),))


def check_minimize_and_restore(desktop, run, shots):
    entry, _ = taskbar_window(desktop, run)
    place = desktop.geometry(run.window)
    print("Minimized from the taskbar, the main window goes; restored, it is back where it was")
    desktop.tool(["xdotool", "windowminimize", str(entry)])
    wait_for("the main window to be minimized", lambda: desktop.wm_state(run.window) == "Iconic")
    wait_for("the entry to show it", lambda: desktop.wm_state(entry) == "Iconic")
    if shots.directory:
        time.sleep(0.3)  # for the screenshot only
        desktop.tool(["import", "-window", "root", shots.path("taskbar-minimized")])
    check(listed(desktop, run) == [entry], "minimized, still one entry")
    desktop.tool(["xdotool", "windowactivate", str(entry)])
    wait_for("the main window to be back", lambda: desktop.wm_state(run.window) == "Normal")
    wait_for("the main window to be active", lambda: desktop.active_window() == run.window)
    check(desktop.geometry(run.window) == place, "restored where it was: %r" %
          (desktop.geometry(run.window),))

    print("Minimized by its own title bar, the entry shows the program minimized")
    desktop.tool(["xdotool", "windowminimize", str(run.window)])
    wait_for("the entry to be minimized", lambda: desktop.wm_state(entry) == "Iconic")
    desktop.tool(["xdotool", "windowactivate", str(entry)])
    wait_for("the main window to be back", lambda: desktop.wm_state(run.window) == "Normal")
    wait_for("the main window to be active", lambda: desktop.active_window() == run.window)
    check(desktop.geometry(run.window) == place, "restored where it was")


def check_button_clicks(desktop, run):
    print("Clicks on the taskbar's button")
    box = desktop.entry_button
    check(box is not None, "the program's start drew a button in the panel")
    x, y, width, height = box
    centre = (x + width // 2, y + height // 2)
    place = desktop.geometry(run.window)
    wait_for("the main window to be active", lambda: desktop.active_window() == run.window)
    desktop.click_screen(*centre)
    if desktop.kind == "lxqt":
        # LXQt's task bar counts its button active only while the button's own window is, so a
        # click activates the program again instead of minimizing it.
        wait_for("the main window to stay active", lambda: desktop.active_window() == run.window)
        check(desktop.wm_state(run.window) == "Normal", "a click on the button of the active "
              "program leaves it active")
        desktop.tool(["xdotool", "windowminimize", str(run.window)])
    wait_for("the main window to be minimized", lambda: desktop.wm_state(run.window) == "Iconic")
    desktop.click_screen(*centre)
    wait_for("the main window to be back", lambda: desktop.wm_state(run.window) == "Normal")
    wait_for("the main window to be active", lambda: desktop.active_window() == run.window)
    check(desktop.geometry(run.window) == place, "minimized, a click on the button brings it "
          "back where it was")


def check_box_over_entry(desktop, run):
    print("With an error box open, the entry activates the box")
    run.set_field(1, "abc")
    desktop.click(run.window, *CALCULATE)
    box = run.wait_box()
    wait_for("the box to be active", lambda: desktop.active_window() == box)
    entry, _ = taskbar_window(desktop, run)
    if entry != run.window:
        check(listed(desktop, run) == [entry], "the box adds no taskbar entry")
    desktop.tool(["xdotool", "windowactivate", str(entry)])
    wait_for("the box to be active again", lambda: desktop.active_window() == box)
    by_key("Escape")(run, box, None)
    run.wait_no_box()
    run.set_field(1, "22")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--openbox-config", required=True)
    parser.add_argument("--desktop", required=True, choices=sorted(PanelDesktop.TOOLS))
    parser.add_argument("--shots")
    args = parser.parse_args()
    shots = Shots(args.shots, args.desktop)
    with PanelDesktop(os.path.abspath(args.openbox_config), args.desktop) as desktop:
        a11y.connect(desktop.env)
        before = desktop.screen_pixels()
        run = Run(desktop, os.path.abspath(args.program), "ru_RU.UTF-8")
        check_entry(desktop, run, before, shots)
        check_switcher(desktop, run, shots)
        check_minimize_and_restore(desktop, run, shots)
        check_button_clicks(desktop, run)
        check_box_over_entry(desktop, run)
        print("Close on the taskbar entry ends the program")
        desktop.tool(["wmctrl", "-i", "-c", hex(taskbar_window(desktop, run)[0])])
        check_end(run, "Close on the entry")
    print("taskbar (%s): %d checks passed" % (args.desktop, e2e_test.checks))
    return 0


if __name__ == "__main__":
    run_main(main)
