#!/usr/bin/env bash
# Start-up time of ldfo.exe to its first shown window under Wine, and its working set, against
# the floor of a minimal Win32 window with one label built the same way, measured in the same
# run on a Windows desktop of its own (tests/win32/wine_desktop.py: a copy of the tree's Wine
# prefix, a private Xvfb, Wine's virtual desktop), with the Wine server already running, as on
# a Windows machine where the system is up before a program starts.
#
#   bench/win32_startup/run.sh [BUILD_DIR] [RUNS]      (defaults: build-windows, 30)
#
# Needs the Windows tree's targets ldfo, startup_floor_win32, startup_floor_win32_manifest and
# first_shown, and its prefix (made here if missing). Prints the median and the spread of each
# program's time to its first shown window, the median time until it is ready for input (its
# whole start-up), its working set, their ratios, and the size of ldfo.exe.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build-windows}" && pwd)
runs=${2:-30}
ldfo=$build/ldfo.exe
floor=$build/bench/win32_startup/startup_floor_win32.exe
floor_manifest=$build/bench/win32_startup/startup_floor_win32_manifest.exe
probe=$build/bench/win32_startup/first_shown.exe
for f in "$ldfo" "$floor" "$floor_manifest" "$probe"; do
  [ -f "$f" ] || { echo "missing $f: build ldfo, startup_floor_win32, startup_floor_win32_manifest, first_shown" >&2; exit 1; }
done
[ -f "$build/wine-prefix/system.reg" ] || "$top/tests/wine/wine-run.sh" "$build/wine-prefix" --prepare

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One round more than counted: the first fills the file cache and starts Wine's services.
python3 "$top/tests/win32/wine_desktop.py" --template "$build/wine-prefix" --work "$work/desktop" \
  -- "$probe" $((runs + 1)) "$ldfo" "$floor" "$floor_manifest" > "$work/runs"

python3 - "$work/runs" "$ldfo" <<'PY'
import os, statistics, sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
rows = rows[3:]  # the first round, not counted
def column(name, index):
    return [float(r[index]) for r in rows if r[0].lower().endswith(name)]
print("%-26s %5s %10s %8s %8s %9s %15s %10s" % ("", "runs", "median ms", "min ms", "max ms",
                                                "ready ms", "working set KiB", "peak KiB"))
floors = (("floor: window + label", "startup_floor_win32.exe", "the floor"),
          ("floor + ldfo's manifest", "startup_floor_win32_manifest.exe", "the floor + manifest"))
for label, name, _ in (("ldfo.exe", "ldfo.exe", ""),) + floors:
    t = column(name, 1)
    print("%-26s %5d %10.1f %8.1f %8.1f %9.1f %15.0f %10.0f" % (
        label, len(t), statistics.median(t), min(t), max(t), statistics.median(column(name, 4)),
        statistics.median(column(name, 2)), statistics.median(column(name, 3))))
for _, name, short in floors:
    ratio = lambda i: statistics.median(column("ldfo.exe", i)) / statistics.median(column(name, i))
    print("ldfo.exe / %-22s first shown %.2f, ready %.2f, working set %.2f, peak %.2f"
          % (short + ":", ratio(1), ratio(4), ratio(2), ratio(3)))
print("(goal: 1.2 or less)")
size = os.path.getsize(sys.argv[2])
print("ldfo.exe: %d bytes (%.2f MB) as built here" % (size, size / 1e6))
PY
