#!/usr/bin/env bash
# Start-up time of ldfo.exe to its first shown window under Wine, and its working set, against
# floors built the same way (the same toolchain and flags, statically linked, wWinMain): a
# minimal Win32 window with one label, the same with ldfo.exe's manifest, and the one with the
# manifest and the controls of ldfo.exe's window in place of the label. Measured in one run on a
# Windows desktop of its own (tests/win32/wine_desktop.py: a copy of the tree's Wine prefix, a
# private Xvfb, Wine's virtual desktop) by the probe first_shown.exe, which starts the programs
# in turns, the order turning round from round to round, with the Wine server, the desktop and
# the system services up all through, as on a Windows machine where the system is up before a
# program starts. A start counts from CreateProcess until the program's window is visible with
# nothing left to paint in it (FirstShown.cpp).
#
#   bench/win32_startup/run.sh [--as-built] [BUILD_DIR] [RUNS]   (defaults: build-windows, 100)
#
# The programs are measured as shipped, stripped of their debugging information (copies made
# here with the toolchain's strip), unless --as-built: Wine reads a program's every section into
# memory when it starts it, the debugging information included, which would put 1.5 MB into
# ldfo.exe's working set that no installed copy has.
#
# Needs the Windows tree's targets ldfo, startup_floor_win32, startup_floor_win32_manifest,
# startup_floor_win32_controls and first_shown, and its prefix (made here if missing). Prints
# each program's median time to its first shown window with its quartiles, the median time until
# it is visible (before its first paint) and until it is ready for input (its whole start-up),
# its working set, then ldfo.exe's ratios to the floors with their 95 % intervals, the machine's
# load average before and after, and the size of ldfo.exe.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
as_built=false
if [ "${1:-}" = --as-built ]; then as_built=true; shift; fi
build=$(cd "${1:-$top/build-windows}" && pwd)
runs=${2:-100}
bench=$build/bench/win32_startup
programs=("$build/ldfo.exe" "$bench/startup_floor_win32.exe" "$bench/startup_floor_win32_manifest.exe"
          "$bench/startup_floor_win32_controls.exe")
probe=$bench/first_shown.exe
for f in "${programs[@]}" "$probe"; do
  [ -f "$f" ] || { echo "missing $f: build ldfo, startup_floor_win32, startup_floor_win32_manifest, startup_floor_win32_controls, first_shown" >&2; exit 1; }
done
[ -f "$build/wine-prefix/system.reg" ] || "$top/tests/wine/wine-run.sh" "$build/wine-prefix" --prepare

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measured=()
if $as_built; then
  measured=("${programs[@]}")
else
  mkdir "$work/programs"
  for f in "${programs[@]}"; do
    x86_64-w64-mingw32-strip -o "$work/programs/$(basename "$f")" "$f"
    measured+=("$work/programs/$(basename "$f")")
  done
fi
# Two rounds more than counted: the first fill the file cache and start Wine's services, and the
# order of the programs has turned once.
warmup=2
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
python3 "$top/tests/win32/wine_desktop.py" --template "$build/wine-prefix" --work "$work/desktop" \
  -- "$probe" $((runs + warmup)) "${measured[@]}" > "$work/runs"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

python3 "$top/bench/win32_startup/summary.py" "$work/runs" "$warmup" "${measured[@]}"
echo "(goal: ldfo.exe / the floor with the manifest 1.2 or less)"
echo "load average before: $load_before, after: $load_after ($(nproc) processors)"
size=$(stat -c %s "${measured[0]}")
echo "ldfo.exe: $size bytes as measured ($($as_built && echo as built || echo stripped))"
