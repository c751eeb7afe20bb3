#!/usr/bin/env python3
"""The core's Calculate on Linux against the same core as a Windows program under Wine.

Runs build/bench/core_timing/core_timing and build-windows/bench/core_timing/core_timing.exe
(through tests/wine/wine-run.sh, in the Windows tree's prefix) one after the other, several times
over in the same run, keeps each case's fastest time of each, and prints them with their ratio
(Wine / Linux). A benchmark, run by hand:

    python3 bench/core_timing/compare.py [--runs 5] [--rounds 5]
"""
import argparse
import pathlib
import subprocess

top = pathlib.Path(__file__).resolve().parents[2]


def times(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    result = {}
    for line in out.splitlines():
        name, ns = line.split()
        result[name] = float(ns)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--linux", default=top / "build/bench/core_timing/core_timing")
    parser.add_argument("--windows", default=top / "build-windows/bench/core_timing/core_timing.exe")
    parser.add_argument("--prefix", default=top / "build-windows/wine-prefix")
    parser.add_argument("--runs", type=int, default=5, help="alternating runs of each program")
    parser.add_argument("--rounds", type=int, default=5, help="rounds of each case within a run")
    args = parser.parse_args()
    wine = [str(top / "tests/wine/wine-run.sh"), str(args.prefix)]
    best = {"linux": {}, "wine": {}}
    for _ in range(args.runs):
        for side, command in (("linux", [str(args.linux)]), ("wine", wine + [str(args.windows)])):
            for name, ns in times(command + [str(args.rounds)]).items():
                best[side][name] = min(ns, best[side].get(name, ns))
    print(f"{'case':<28} {'Linux ns':>10} {'Wine ns':>10} {'Wine/Linux':>11}")
    for name, linux in best["linux"].items():
        wine_ns = best["wine"][name]
        print(f"{name:<28} {linux:>10.1f} {wine_ns:>10.1f} {wine_ns / linux:>11.2f}")


if __name__ == "__main__":
    main()
