#!/usr/bin/env bash
# ldfo-batch's cost and memory, in one run, as ratios:
#   per row, in-process: the whole run (read, compute, write) against Calculate alone on the
#     same texts (batch_bench);
#   per row, the whole process on a 10^6-row file (hyperfine) against the same Calculate;
#   peak memory (GNU time's maximum resident set) at 10^4 and 10^6 rows, streamed and held.
#
#   bash bench/batch/run.sh [BUILD_DIR]     (build ldfo-batch and batch_bench first)
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows="python3 $(dirname "$0")/crystal_rows.py"
$rows 10000 "$work/rows-1e4.csv"
$rows 1000000 "$work/rows-1e6.csv"

json="$work/bench.json"
"$build/bench/batch/batch_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json > "$json"
hyperfine --warmup 1 --runs 5 --export-json "$work/process.json" \
  "$build/ldfo-batch $work/rows-1e6.csv -o /dev/null" > /dev/null

peak() {  # peak resident set in kB of one run
  /usr/bin/time -f %M "$build/ldfo-batch" "$@" -o /dev/null 2>&1 >/dev/null | tail -1
}
rss_stream_4=$(peak "$work/rows-1e4.csv")
rss_stream_6=$(peak "$work/rows-1e6.csv")
rss_held_4=$(peak --set-size 8 --tolerance 20 "$work/rows-1e4.csv")
rss_held_6=$(peak --set-size 8 --tolerance 20 "$work/rows-1e6.csv")

python3 - "$json" "$work/process.json" "$rss_stream_4" "$rss_stream_6" "$rss_held_4" "$rss_held_6" <<'PY'
import json, sys
bench = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
         if b.get("aggregate_name") == "median"}
rows = 1_000_000
calc = bench["Calculate/1000000/real_time_median"] * 1e6 / rows  # ns per row (ms -> ns)
batch = bench["BatchRun/1000000/real_time_median"] * 1e6 / rows
process = json.load(open(sys.argv[2]))["results"][0]["median"] * 1e9 / rows
s4, s6, h4, h6 = (int(v) for v in sys.argv[3:7])
print("| per row, 10^6 rows (median of 5)             | ns/row | ratio to Calculate |")
print("|----------------------------------------------|-------:|-------------------:|")
print("| Calculate alone on the same texts            | %6.0f |               1.00 |" % calc)
print("| ldfo-batch in-process (read, compute, write) | %6.0f | %18.2f |" % (batch, batch / calc))
print("| ldfo-batch, the whole process (hyperfine)    | %6.0f | %18.2f |" % (process, process / calc))
print()
print("| peak RSS (kB)        | 10^4 rows | 10^6 rows | ratio |")
print("|----------------------|----------:|----------:|------:|")
print("| streamed             | %9d | %9d | %5.2f |" % (s4, s6, s6 / s4))
print("| held (--set-size 8)  | %9d | %9d | %5.2f |" % (h4, h6, h6 / h4))
PY
