#!/usr/bin/env bash
# Start-up time to the first mapped window and peak memory of ldfo, against the floor of a
# minimal Qt Widgets window, measured in the same run on a private Xvfb display with a private
# D-Bus session bus, as on a desktop.
#
#   bench/startup/run.sh [BUILD_DIR] [RUNS]      (defaults: build, 30)
#
# Needs the targets ldfo, startup_floor, startup_floor_text and first_map
# (cmake --build BUILD_DIR --target ...; the bench directory is built with LDFO_BUILD_BENCH=ON).
# Prints the median and the spread of each program and the ratios to both floors: the bare
# window, and the window with one line of text, which makes Qt load its fonts.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-30}
ldfo=$build/ldfo
floor=$build/bench/startup/startup_floor
floor_text=$build/bench/startup/startup_floor_text
probe=$build/bench/startup/first_map
for f in "$ldfo" "$floor" "$floor_text" "$probe"; do
  [ -x "$f" ] || { echo "missing $f: build ldfo, startup_floor, startup_floor_text, first_map" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number, then a newline, to the pipe given.
mkfifo "$work/display.fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3> "$work/display.fifo" \
  2> "$work/xvfb.log" &
xvfb_pid=$!
read -r -t 30 number < "$work/display.fifo" || { echo "Xvfb did not start" >&2; exit 1; }
display=:$number

# The programs as a user starts them: the X11 platform, a session bus, no screen reader, and
# ldfo with the comma of its default texts. One round first, not counted, fills the file cache.
measure() {
  env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work" DISPLAY="$display" \
    LANG=C.UTF-8 LC_NUMERIC=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb \
    dbus-run-session -- "$probe" "$1" "$ldfo" "$floor" "$floor_text"
}
measure 1 > /dev/null
measure "$runs" > "$work/runs"

python3 - "$work/runs" "$ldfo" "$floor" "$floor_text" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
ldfo, floor, floor_text = sys.argv[2:5]
def column(program, index):
    return [float(r[index]) for r in rows if r[0] == program]
print("%-22s %5s %10s %8s %8s %10s" % ("", "runs", "median ms", "min ms", "max ms", "peak KiB"))
for name, program in (("ldfo", ldfo), ("floor: bare window", floor),
                      ("floor: window + text", floor_text)):
    t, m = column(program, 1), column(program, 2)
    print("%-22s %5d %10.1f %8.1f %8.1f %10.0f" % (name, len(t), statistics.median(t), min(t),
                                                   max(t), statistics.median(m)))
# The goal is set against the window with text: a window that shows text loads fonts, and that
# cost is Qt's and fontconfig's, not the program's.
for name, program, goal in (("bare window", floor, ""),
                            ("window + text", floor_text, " (goal: 1.10 or less)")):
    time_ratio = statistics.median(column(ldfo, 1)) / statistics.median(column(program, 1))
    memory_ratio = statistics.median(column(ldfo, 2)) / statistics.median(column(program, 2))
    print("ldfo / %-15s time %.2f, peak memory %.2f%s"
          % (name + ":", time_ratio, memory_ratio, goal))
PY
