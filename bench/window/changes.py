#!/usr/bin/env python3
"""Times what the colours of the changes cost the window path, in one run.

    changes.py --data FOLDER --window PATH [--runs N] [--pairs PAIR ...]

For every pair the window benchmark runs with Show Changes on and with it off
(--plain), taking turns in alternating order. Printed: the medians of Compare
Text (compare, align, mark and the first paint) and of the whole path, their
ratio on / off beside its target, and the overview strip's paint on the pairs
with the most rows or runs. Then one page of 60 changed rows of 200
characters: its colours set from nothing, beside their target. Exits 1 when a
target is missed.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys

RATIO_TARGET = 1.05
PAGE_TARGET_MS = 5.0
STRIP_TARGET_MS = 5.0
PAIRS = ["near", "ten", "source", "unrelated1m", "unrelated2m", "stride40k"]
RATIO_PAIRS = {"near", "ten", "source", "unrelated1m"}


def run(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    compare = re.search(r"compare\+align\+mark\+paint (\d+) ms, total (\d+) ms", out)
    strip = re.search(r"strip paint ([\d.]+) ms", out)
    return (int(compare.group(1)), int(compare.group(2)),
            float(strip.group(1)) if strip else None, out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--window", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--pairs", nargs="*", default=PAIRS)
    args = parser.parse_args()
    status = 0
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    print(f"{'pair':<12} {'compare on':>11} {'off':>7} {'ratio':>7} {'total on':>9} "
          f"{'off':>7} {'ratio':>7} {'strip ms':>9}")
    for pair in args.pairs:
        files = [os.path.join(args.data, f"{pair}-{side}.txt") for side in ("left", "right")]
        times = {"on": [], "off": []}
        strips = []
        for round_number in range(args.runs):
            order = ("on", "off") if round_number % 2 == 0 else ("off", "on")
            for kind in order:
                command = [args.window] + (["--plain"] if kind == "off" else []) + files
                compare, total, strip, _ = run(command)
                times[kind].append((compare, total))
                if kind == "on" and strip is not None:
                    strips.append(strip)
        med = {k: (statistics.median(c for c, _ in v), statistics.median(t for _, t in v))
               for k, v in times.items()}
        ratio = med["on"][0] / med["off"][0]
        total_ratio = med["on"][1] / med["off"][1]
        strip = statistics.median(strips) if strips else float("nan")
        verdict = ""
        if pair in RATIO_PAIRS:
            ok = ratio <= RATIO_TARGET
            verdict += f"  compare {'<=' if ok else 'MISS'}{RATIO_TARGET:g}"
            status |= 0 if ok else 1
        if strips:
            ok = strip <= STRIP_TARGET_MS
            verdict += f"  strip {'<=' if ok else 'MISS'}{STRIP_TARGET_MS:g} ms"
            status |= 0 if ok else 1
        print(f"{pair:<12} {med['on'][0]:9.0f}ms {med['off'][0]:5.0f}ms {ratio:7.3f} "
              f"{med['on'][1]:7.0f}ms {med['off'][1]:5.0f}ms {total_ratio:7.3f} {strip:9.2f}"
              f"{verdict}")

    out = subprocess.run([args.window, "--page"], check=True, capture_output=True, text=True,
                         env=env).stdout
    page = re.search(r"page colours ([\d.]+) ms, page with paint ([\d.]+) ms, rows (\d+)", out)
    colours, painted, rows = float(page.group(1)), float(page.group(2)), int(page.group(3))
    ok = colours <= PAGE_TARGET_MS
    status |= 0 if ok else 1
    print(f"\none page of 60 changed rows of 200 characters ({rows} rows in view): colours "
          f"{colours:.2f} ms ({'<=' if ok else 'MISS'}{PAGE_TARGET_MS:g} ms), "
          f"with the paint {painted:.2f} ms")
    print(f"{args.runs} runs each, medians; Compare Text = compare, align, mark and first paint")
    return status


if __name__ == "__main__":
    sys.exit(main())
