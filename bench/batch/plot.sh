#!/usr/bin/env bash
# What --plot costs on a 10^6-crystal batch, side by side with the same matching run without it,
# as ratios: time (hyperfine, median of 5) and peak memory (GNU time's maximum resident set) for
# each kind of picture; the pictures' sizes, and the time rsvg-convert takes to draw the SVG.
#
#   bash bench/batch/plot.sh [BUILD_DIR]     (build ldfo-batch first)
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$(dirname "$0")/crystal_rows.py" 1000000 "$work/rows.csv"

run="$build/ldfo-batch -q --set-size 4 --tolerance 5 -o /dev/null $work/rows.csv"
hyperfine -N --warmup 1 --runs 5 --export-json "$work/times.json" "$run" \
  "$run --plot $work/p.svg" "$run --plot $work/p.png" "$run --plot $work/p.pdf" > /dev/null
hyperfine -N --warmup 1 --runs 5 --export-json "$work/render.json" \
  "rsvg-convert -o $work/r.png $work/p.svg" > /dev/null

peak() { /usr/bin/time -f %M $run "$@" 2>&1 >/dev/null | tail -1; }
rss=("$(peak)" "$(peak --plot "$work/p.svg")" "$(peak --plot "$work/p.png")" "$(peak --plot "$work/p.pdf")")
sizes=("$(stat -c %s "$work/p.svg")" "$(stat -c %s "$work/p.png")" "$(stat -c %s "$work/p.pdf")")
elements=$(grep -o '<[a-z]' "$work/p.svg" | wc -l)

python3 - "$work/times.json" "$work/render.json" "${rss[@]}" "${sizes[@]}" "$elements" <<'PY'
import json, sys
times = [r["median"] for r in json.load(open(sys.argv[1]))["results"]]
render = json.load(open(sys.argv[2]))["results"][0]["median"]
rss = [int(v) for v in sys.argv[3:7]]
sizes = [int(v) for v in sys.argv[7:10]] 
elements = int(sys.argv[10])
print("| 10^6 crystals, --set-size 4 --tolerance 5 | time (s) | ratio | peak RSS (kB) | ratio | picture (bytes) |")
print("|--------------------------------------------|---------:|------:|--------------:|------:|----------------:|")
names = ["without --plot", "--plot p.svg", "--plot p.png", "--plot p.pdf"]
for i, name in enumerate(names):
    size = "" if i == 0 else "%d" % sizes[i - 1]
    print("| %-42s | %8.3f | %5.2f | %13d | %5.2f | %15s |" % (name, times[i], times[i] / times[0], rss[i], rss[i] / rss[0], size))
print()
print("The SVG: %d elements; rsvg-convert draws it in %.3f s (median of 5)." % (elements, render))
PY
