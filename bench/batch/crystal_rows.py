#!/usr/bin/env python3
"""Writes a batch of 8.86 MHz crystals read to the hertz, the rows every batch benchmark times.

    python3 bench/batch/crystal_rows.py COUNT PATH

The same seed gives the same file everywhere, so runs on Linux and under Wine, and one benchmark
against another, time the same crystals.
"""
import random
import sys


def main():
    count, path = int(sys.argv[1]), sys.argv[2]
    r = random.Random(8862729)
    with open(path, "w") as f:
        f.write("id,F1,F2\n")
        for i in range(count):
            a = 8862729 + round(r.gauss(0, 150))
            b = a + round(r.gauss(4614, 20))
            f.write("X%d,%.3f,%.3f\n" % (100000 + i, a / 1000, b / 1000))


if __name__ == "__main__":
    main()
