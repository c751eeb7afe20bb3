#!/usr/bin/env bash
# ldfo-batch.exe under Wine against ldfo-batch on Linux, on the same 10^6-row file on this
# machine, side by side: time (hyperfine, median of 5), as a ratio, with each program's start
# alone (--version) beside it; the peak working set under Wine (GetProcessMemoryInfo, through
# peak_working_set.exe) beside Linux's peak resident set (GNU time); and the two outputs compared
# byte for byte.
#
#   bash bench/win32_batch/run.sh [LINUX_BUILD] [WINDOWS_BUILD]   (build ldfo-batch in both, and
#                                                                  peak_working_set in the second)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
linux=$(cd "${1:-build}" && pwd)
windows=$(cd "${2:-build-windows}" && pwd)
wine="$top/tests/wine/wine-run.sh $windows/wine-prefix"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$top/bench/batch/crystal_rows.py" 1000000 "$work/rows.csv"

# The prefix and its server up before anything is timed.
$wine "$windows/ldfo-batch.exe" --version > /dev/null
hyperfine -N --warmup 1 --runs 5 --export-json "$work/times.json" \
  "$linux/ldfo-batch -q -o $work/linux.csv $work/rows.csv" \
  "$wine $windows/ldfo-batch.exe -q -o Z:$work/windows.csv Z:$work/rows.csv" \
  "$linux/ldfo-batch --version" \
  "$wine $windows/ldfo-batch.exe --version" > /dev/null
cmp "$work/linux.csv" "$work/windows.csv"

linux_rss=$(/usr/bin/time -f %M "$linux/ldfo-batch" -q -o /dev/null "$work/rows.csv" 2>&1 | tail -1)
# peak PROGRAM ARGS...: the peak working set in KiB, from the first of up to five runs that gives
# one (Wine may have dropped an ended process's figures by the time they are asked for).
peak() {
  local i kib code
  for i in 1 2 3 4 5; do
    if read -r kib code < <($wine "$windows/bench/win32_batch/peak_working_set.exe" "$@" \
        2>/dev/null | tr -d '\r' | tail -1); then
      [ "$code" = 0 ] || { echo "ldfo-batch.exe ended with $code" >&2; exit 1; }
      echo "$kib"
      return
    fi
  done
  echo "no working set measured" >&2
  exit 1
}
windows_peak=$(peak "Z:$windows/ldfo-batch.exe" -q -o NUL "Z:$work/rows.csv")
windows_floor=$(peak "Z:$windows/ldfo-batch.exe" --version)
linux_floor=$(/usr/bin/time -f %M "$linux/ldfo-batch" --version 2>&1 >/dev/null | tail -1)

python3 - "$work/times.json" "$linux_rss" "$windows_peak" "$linux_floor" "$windows_floor" <<'PY'
import json, sys
t = [r["median"] for r in json.load(open(sys.argv[1]))["results"]]
linux_rss, windows_peak, linux_floor, windows_floor = (int(v) for v in sys.argv[2:6])
print("| 10^6 rows, streamed | Linux | Windows (Wine 8) | ratio |")
print("|---|---|---|---|")
print(f"| whole run (s, median of 5) | {t[0]:.3f} | {t[1]:.3f} | {t[1] / t[0]:.2f} |")
print(f"| start alone, --version (s) | {t[2]:.3f} | {t[3]:.3f} | {t[3] / t[2]:.1f} |")
print(f"| run less start (s) | {t[0] - t[2]:.3f} | {t[1] - t[3]:.3f} | {(t[1] - t[3]) / (t[0] - t[2]):.2f} |")
print(f"| peak memory (KiB): resident set / working set | {linux_rss} | {windows_peak} | {windows_peak / linux_rss:.2f} |")
print(f"| peak memory of --version alone (KiB) | {linux_floor} | {windows_floor} | {windows_floor / linux_floor:.2f} |")
print(f"| peak memory above it (KiB) | {linux_rss - linux_floor} | {windows_peak - windows_floor} | {(windows_peak - windows_floor) / max(1, linux_rss - linux_floor):.2f} |")
print("outputs: byte for byte the same")
PY
