#!/usr/bin/env python3
"""Times the window path on one 1M-line C-like pair with C++ highlighting and
without, in the same run, and checks the ratio.

    highlight.py --data FOLDER --window PATH [--runs N] [--target R]

The pair is the generator's "source" pair, seen under two names each: *.cpp
(the type box picks C++) and *.dat (no type matches: "(none)"). The two take
turns in every round, in alternating order. Reported: the median wall time of
the whole process, and the program's own total (load, compare, align, mark
and the first paint). Exits 1 when highlighting costs more than the target.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time


def run_once(command):
    start = time.perf_counter()
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    seconds = time.perf_counter() - start
    inner = re.search(r"total (\d+) ms", out)
    return seconds, int(inner.group(1)) / 1000 if inner else float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--window", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--target", type=float, default=1.2)
    args = parser.parse_args()

    folder = os.path.join(args.data, "highlight")
    os.makedirs(folder, exist_ok=True)
    variants = {}
    for kind, ext in (("C++", "cpp"), ("(none)", "dat")):
        names = []
        for side in ("left", "right"):
            link = os.path.join(folder, f"source-{side}.{ext}")
            if not os.path.lexists(link):
                os.symlink(os.path.abspath(os.path.join(args.data, f"source-{side}.txt")), link)
            names.append(link)
        variants[kind] = [args.window] + names

    walls = {kind: [] for kind in variants}
    inners = {kind: [] for kind in variants}
    kinds = list(variants)
    for round_number in range(args.runs):
        for kind in kinds if round_number % 2 == 0 else reversed(kinds):
            wall, inner = run_once(variants[kind])
            walls[kind].append(wall)
            inners[kind].append(inner)

    print(f"{'type':<8} {'wall s':>8} {'inner s':>8}")
    for kind in kinds:
        print(f"{kind:<8} {statistics.median(walls[kind]):8.3f} "
              f"{statistics.median(inners[kind]):8.3f}")
    ratio = statistics.median(walls["C++"]) / statistics.median(walls["(none)"])
    inner_ratio = statistics.median(inners["C++"]) / statistics.median(inners["(none)"])
    ok = ratio <= args.target
    print(f"C++ / (none): wall {ratio:.3f}, inner {inner_ratio:.3f} "
          f"({'<=' if ok else 'MISS'}{args.target:g}); {args.runs} runs each, medians")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
