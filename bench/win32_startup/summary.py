#!/usr/bin/env python3
"""Sums up the start-up measurement of run.sh: the lines first_shown.exe printed, one per start
(program, ms to its first shown window, working set KiB, peak KiB, ms until ready, ms until
visible), the first rounds left out.

  summary.py RUNS_FILE WARMUP_ROUNDS PROGRAM.exe...   (ldfo.exe first, then the floors)

Each program's figures are medians of its starts, with the quartiles beside the time to its first
shown window. ldfo.exe's ratio to a floor is the ratio of the two medians, and its interval the
2.5th to 97.5th percentile of that ratio over the rounds drawn again at random with replacement
(a bootstrap, with a fixed seed): a round holds one start of each program, made one right after
the other, so a round drawn takes the load the machine had then to both sides of the ratio.
"""
import random
import statistics
import sys


def main():
    path, warmup, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    names = [p.replace("/", "\\").split("\\")[-1].lower() for p in programs]
    starts = [line.split() for line in open(path) if line.strip()]
    rounds = [starts[i:i + len(names)] for i in range(0, len(starts), len(names))][warmup:]
    table = []  # per round: {name: (shown, working set, peak, ready, visible)}
    for round_ in rounds:
        row = {}
        for start in round_:
            name = start[0].replace("/", "\\").split("\\")[-1].lower()
            row[name] = tuple(float(v) for v in start[1:6])
        if sorted(row) == sorted(names):
            table.append(row)
    if not table:
        sys.exit("summary.py: no complete round")

    def column(name, index, rows=table):
        return [r[name][index] for r in rows]

    print("%d rounds (after %d not counted)" % (len(table), warmup))
    print("%-34s %9s %15s %10s %8s %10s %8s" % ("", "shown ms", "quartiles", "visible ms",
                                               "ready ms", "WS KiB", "peak KiB"))
    for name in names:
        shown = column(name, 0)
        q1, _, q3 = statistics.quantiles(shown, n=4)
        print("%-34s %9.1f %7.1f-%-7.1f %10.1f %8.1f %10.0f %8.0f" % (
            name, statistics.median(shown), q1, q3, statistics.median(column(name, 4)),
            statistics.median(column(name, 3)), statistics.median(column(name, 1)),
            statistics.median(column(name, 2))))

    rng = random.Random(20270105)
    draws = [[rng.randrange(len(table)) for _ in table] for _ in range(2000)]

    def ratio(a, b, index):
        value = statistics.median(column(a, index)) / statistics.median(column(b, index))
        again = sorted(
            statistics.median(column(a, index, [table[i] for i in d])) /
            statistics.median(column(b, index, [table[i] for i in d])) for d in draws)
        return value, again[len(again) * 25 // 1000], again[len(again) * 975 // 1000]

    print("ratios of medians [95 % interval]:")
    for floor in names[1:]:
        shown, ready, memory = ratio(names[0], floor, 0), ratio(names[0], floor, 3), \
            ratio(names[0], floor, 1)
        print("  %s / %-32s first shown %.3f [%.3f, %.3f]  ready %.3f [%.3f, %.3f]  "
              "working set %.3f" % ((names[0], floor) + shown + ready + memory[:1]))


if __name__ == "__main__":
    main()
